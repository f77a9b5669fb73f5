#include "QtDialog.h"

#include <kest/Color.h>

#include <QColor>
#include <QPainter>
#include <QPen>

namespace kest {

QtDialog::QtDialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

QtDialog::~QtDialog() = default;

void QtDialog::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    // Looked up at every paint, so that the edge follows a change of theme.
    QColor border;
    border.setNamedColor(QString::fromStdString(Color::fromCode(13, false).hex(true)));
    QPainter painter(this);
    painter.setPen(border);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}

} // namespace kest
