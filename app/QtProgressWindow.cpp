#include "QtProgressWindow.h"

#include "DialogLook.h"
#include "DialogUnits.h"

#include "platform/ProgressDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPainter>
#include <QWindow>

QtProgressWindow::QtProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("progressWindow"));
    setWindowTitle(QStringLiteral("Progress Display"));
    setFont(dialog_look::DialogFont());
    dialog_look::ApplyColours(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    const DialogUnits du(font());
    setFixedSize(du.Size(188, 62));
    move(du.X(40), du.Y(70));

    m_wndText = new QLabel(QStringLiteral("Processing, please wait..."), this);
    m_wndText->setObjectName(QStringLiteral("progressText"));
    m_wndText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_wndText->setGeometry(du.Rect(11, 14, 163, 8));
    m_rectBar = du.Rect(11, 34, 163, 14);
    ShowNow();
}

void QtProgressWindow::ShowNow() {
    show();
    raise();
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
    // The operation owns the window; the user cannot close it.
    event->ignore();
}
