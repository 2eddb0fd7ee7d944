#include "QtProgressWindow.h"

#include "DialogLook.h"
#include "DialogUnits.h"

#include "platform/ProgressDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

QtProgressWindow::QtProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("progressWindow"));
    setWindowTitle(QStringLiteral("Progress Display"));
    setFont(dialog_look::DialogFont());
    dialog_look::ApplyColours(this);
    setWindowModality(Qt::ApplicationModal);
    const DialogUnits du(font());
    // The message line and the bar stand where they always did; the window grows below them
    // only by the Cancel button.
    setFixedSize(du.Size(188, 76));
    move(du.X(40), du.Y(70));

    m_wndText = new QLabel(QStringLiteral("Processing, please wait..."), this);
    m_wndText->setObjectName(QStringLiteral("progressText"));
    m_wndText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_wndText->setGeometry(du.Rect(11, 14, 163, 8));
    m_rectBar = du.Rect(11, 34, 163, 14);
    m_btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("progressCancel"));
    m_btnCancel->setGeometry(du.Rect(69, 55, 50, 14));
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { m_bCancelAsked = true; });
    m_previousActive = QApplication::activeWindow();
    ShowNow();
}

QtProgressWindow::~QtProgressWindow() {
    if (isActiveWindow() && m_previousActive)
        m_previousActive->activateWindow();
}

void QtProgressWindow::ShowNow() {
    show();
    raise();
    // Esc reaches only the active window; and the other windows, blocked, take no keys at all.
    activateWindow();
    // Only window-system work (mapping, exposure), never the user's input: the operation that
    // opened the window must not be interrupted by another command.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

void QtProgressWindow::SetMessage(const std::string& message) {
    m_wndText->setText(QString::fromStdString(message));
    m_wndText->repaint();
}

void QtProgressWindow::Repaint(uint16_t pos, uint16_t start, uint16_t end) {
    m_nPos = pos;
    m_nStart = start;
    m_nEnd = end;
    repaint(m_rectBar);
}

bool QtProgressWindow::KeepAlive() {
    // All events: paints and resizes of every window, and the click on Cancel. The modality
    // refuses what the user does in the other windows.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_bCancelAsked;
}

void QtProgressWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The frame control: a black line around the bar's rectangle.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_rectBar.adjusted(0, 0, -1, -1));

    const QRect r = m_rectBar.adjusted(1, 1, -1, -1);
    const float f = float(uint16_t(m_nPos - m_nStart)) / float(uint16_t(m_nEnd - m_nStart));
    const int split = CProgressDlg::Split(r.width(), f);
    // Rectangles as the old surface drew them: outlined by the black pen, right and bottom
    // edges exclusive.
    if (split < r.width()) {
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRect(QRect(r.left() + split, r.top(), r.width() - split - 1, r.height() - 1));
    }
    if (split > 0) {
        painter.setBrush(QColor(0, 0, 192));
        painter.drawRect(QRect(r.left(), r.top(), split - 1, r.height() - 1));
    }

    const QString percent = QString::fromStdString(CProgressDlg::PercentText(f));
    painter.setFont(QApplication::font());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.setPen(Qt::black);
    const int x = (r.left() + (r.right() + 1)) / 2 - 10;
    const int y = r.top() + 1;
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), percent);
}

void QtProgressWindow::closeEvent(QCloseEvent* event) {
    // The operation owns the window and closes it when it ends: a close the user asks for is
    // taken as Cancel, which the operation answers at its next look.
    event->ignore();
    m_bCancelAsked = true;
}

void QtProgressWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_btnCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
