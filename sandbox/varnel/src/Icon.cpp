#include <kest/Icon.h>

#include <kest/Color.h>

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace kest {

namespace {

QColor qColor(const Color& color)
{
    return QColor(color.red(), color.green(), color.blue(), color.alpha());
}

// ":images/x" and ":/images/x" name the same resource.
QString normalised(const std::wstring& path)
{
    QString text = QString::fromStdWString(path);
    if (text.startsWith(QLatin1Char(':')) && !text.startsWith(QLatin1String(":/")))
        text.insert(1, QLatin1Char('/'));
    return text;
}

enum class BuiltIn { None, Close, LowWarning };

BuiltIn builtInOf(const QString& path)
{
    if (path == QLatin1String(":/images/Close") || path == QLatin1String(":/images/Announcement/Close"))
        return BuiltIn::Close;
    if (path == QLatin1String(":/images/Announcement/LowWarning"))
        return BuiltIn::LowWarning;
    return BuiltIn::None;
}

// Drawn at the size asked for, so that it stays sharp.
QPixmap draw(BuiltIn icon, int extent)
{
    QPixmap pixmap(extent, extent);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal e = extent;
    if (icon == BuiltIn::Close) {
        painter.setPen(QPen(qColor(Color::fromCode(1)), qMax<qreal>(1.5, e / 10), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(e * 0.25, e * 0.25), QPointF(e * 0.75, e * 0.75));
        painter.drawLine(QPointF(e * 0.75, e * 0.25), QPointF(e * 0.25, e * 0.75));
        return pixmap;
    }
    QPainterPath triangle;
    triangle.moveTo(e * 0.5, e * 0.06);
    triangle.lineTo(e * 0.97, e * 0.92);
    triangle.lineTo(e * 0.03, e * 0.92);
    triangle.closeSubpath();
    painter.fillPath(triangle, qColor(Color::fromCode(16)));
    painter.setPen(QPen(Qt::white, qMax<qreal>(1.5, e / 8), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(e * 0.5, e * 0.36), QPointF(e * 0.5, e * 0.62));
    painter.drawPoint(QPointF(e * 0.5, e * 0.78));
    return pixmap;
}

} // namespace

Icon::Icon(const std::wstring& path) : m_path(path) {}

bool Icon::isNull() const
{
    const QString path = normalised(m_path);
    return builtInOf(path) == BuiltIn::None && QPixmap(path).isNull();
}

QPixmap Icon::get(int extent, int state, bool exact) const
{
    if (extent <= 0)
        return QPixmap();
    const QString path = normalised(m_path);
    // The application's own image wins over the framework's drawing.
    QPixmap image(path);
    if (image.isNull()) {
        const BuiltIn builtIn = builtInOf(path);
        if (builtIn == BuiltIn::None)
            return QPixmap();
        image = draw(builtIn, extent);
    }
    image = image.scaled(extent, extent, exact ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
    if (state == 1)
        return QIcon(image).pixmap(image.size(), QIcon::Disabled);
    return image;
}

} // namespace kest
