/*
 * Turns named SVG symbols into tinted pixmaps and icons. renderMask draws the SVG, or the fallback
 * document symbol for an unknown name, centred in a transparent square of device pixels. tinted
 * then replaces its colour with a brush while keeping its alpha. symbolPixmap caches results by
 * name, size, colour and ratio in QPixmapCache, and symbolIcon keeps whole icons in a static hash
 * for the life of the process. Each public function registers the resources first, either directly
 * or through hasSymbol.
 */
#include "ui/symbol_icon.h"

#include "ui/named_colors.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

// Resources of a static library are registered by hand, outside any namespace.
void initUiResources() {
    // A function-local static runs its initializer once, so the resources are registered on the
    // first call only.
    static const bool done = [] {
        Q_INIT_RESOURCE(symbols);
        Q_INIT_RESOURCE(app);
        return true;
    }();
    Q_UNUSED(done);
}

namespace {

QString resourcePath(const QString& name) {
    return QStringLiteral(":/symbols/") + name + QStringLiteral(".svg");
}

QString fallbackName() {
    return QStringLiteral("doc.text");
}

QImage renderMask(const QString& name, int device) {
    QImage image(device, device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(hasSymbol(name) ? resourcePath(name) : resourcePath(fallbackName()));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QSizeF size = renderer.defaultSize();
    if (size.isEmpty())
        size = QSizeF(16, 16);
    // The longer side is scaled to fill the square: a 16x12 SVG at 32 device pixels scales by 2 to
    // 32x24 and sits 4 px down.
    const qreal scale = device / qMax(size.width(), size.height());
    const QSizeF drawn = size * scale;
    renderer.render(
        &painter,
        QRectF(QPointF((device - drawn.width()) / 2, (device - drawn.height()) / 2), drawn));
    return image;
}

QPixmap tinted(const QString& name, int pixelSize, const QBrush& brush, qreal devicePixelRatio) {
    // The square is at least one pixel; 16 logical pixels at ratio 1.5 make a 24-pixel square.
    const int device = qMax(1, qRound(pixelSize * devicePixelRatio));
    QImage image = renderMask(name, device);
    {
        QPainter painter(&image);
        // SourceIn keeps the mask's alpha and takes the brush's colour, so only the symbol's shape
        // is filled.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // Scaling by the ratio lets the brush be given in logical coordinates over pixelSize.
        painter.scale(devicePixelRatio, devicePixelRatio);
        painter.fillRect(QRectF(0, 0, pixelSize, pixelSize), brush);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace

bool hasSymbol(const QString& name) {
    initUiResources();
    return !name.isEmpty() && QFile::exists(resourcePath(name));
}

QStringList symbolNames() {
    initUiResources();
    QStringList names;
    const QStringList files = QDir(QStringLiteral(":/symbols")).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files)
        names.append(file.chopped(4)); // ".svg"
    return names;
}

QPixmap symbolPixmap(const QString& name, int pixelSize, const QColor& color,
                     qreal devicePixelRatio) {
    // Rows repaint often; the SVG is parsed once per name, size and colour.
    const QString key = QStringLiteral("qm-symbol|%1|%2|%3|%4")
                            .arg(name)
                            .arg(pixelSize)
                            .arg(color.name(QColor::HexArgb))
                            .arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = tinted(name, pixelSize, QBrush(color), devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap symbolPixmapWithBrush(const QString& name, int pixelSize, const QBrush& brush,
                              qreal devicePixelRatio) {
    // This is not cached, since a brush has no simple key.
    return tinted(name, pixelSize, brush, devicePixelRatio);
}

QIcon symbolIcon(const QString& name, const QColor& color) {
    static QHash<QString, QIcon> cache;
    const QString key = name + u'|' + color.name(QColor::HexArgb);
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    QIcon icon;
    // Each size is added at ratios 1 and 2, so the icon has a sharp pixmap on both kinds of
    // screen.
    for (int size : {12, 16, 20, 24, 32, 48, 64}) {
        icon.addPixmap(symbolPixmap(name, size, color));
        icon.addPixmap(symbolPixmap(name, size, color, 2.0));
    }
    // Disabled toolbar buttons and menu entries get a dimmed copy.
    const QColor dimmed = withOpacity(color, 0.35);
    for (int size : {16, 24, 32})
        icon.addPixmap(symbolPixmap(name, size, dimmed), QIcon::Disabled);
    cache.insert(key, icon);
    return icon;
}

QIcon symbolIcon(const QString& name, NamedColor color) {
    return symbolIcon(name, resolveColor(color));
}
