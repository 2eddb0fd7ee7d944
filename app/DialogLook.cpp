#include "DialogLook.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace dialog_look {

QFont DialogFont() {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QApplication::font().family()});
    font.setPointSize(8);
    return font;
}

void ApplyColours(QWidget* widget) {
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, Qt::white);
        palette.setColor(group, QPalette::WindowText, Qt::black);
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, Qt::white);
    // Disabled fields (the age, the partners' names) read as text on the page, not as boxes.
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace dialog_look
