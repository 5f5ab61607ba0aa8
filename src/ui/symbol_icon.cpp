#include "ui/symbol_icon.h"

#include "ui/named_colors.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QString resourcePath(const QString& name)
{
    return QStringLiteral(":/symbols/") + name + QStringLiteral(".svg");
}

QString fallbackName()
{
    return QStringLiteral("doc.text");
}

} // namespace

bool hasSymbol(const QString& name)
{
    return QFile::exists(resourcePath(name));
}

QPixmap symbolPixmap(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio)
{
    const int device = qMax(1, qRound(pixelSize * devicePixelRatio));
    QImage image(device, device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QSvgRenderer renderer(hasSymbol(name) ? resourcePath(name) : resourcePath(fallbackName()));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QSizeF size = renderer.defaultSize();
        if (size.isEmpty())
            size = QSizeF(16, 16);
        const qreal scale = device / qMax(size.width(), size.height());
        const QSizeF drawn = size * scale;
        renderer.render(&painter, QRectF(QPointF((device - drawn.width()) / 2, (device - drawn.height()) / 2), drawn));
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon symbolIcon(const QString& name, const QColor& color)
{
    static QHash<QString, QIcon> cache;
    const QString key = name + u'|' + color.name(QColor::HexArgb);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QIcon icon;
    for (int size : {12, 16, 20, 24, 32, 48, 64})
        icon.addPixmap(symbolPixmap(name, size, color));
    cache.insert(key, icon);
    return icon;
}

QIcon symbolIcon(const QString& name, NamedColor color)
{
    return symbolIcon(name, resolveColor(color));
}
