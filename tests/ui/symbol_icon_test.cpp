/*
 * Checks that each symbol name spelled in the application's sources has a mapping, and how symbols
 * are drawn. It scans every .cpp and .h file under src with a few patterns and a filter for dotted
 * literals, and records each name with its file and line. Each name is then checked with
 * hasSymbol, and the failure message lists the ones that are missing. The remaining tests check a
 * fixed list of names, the picture drawn for an unknown name, and the tint.
 */
#include "ui/symbol_icon.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

namespace {

// __FILE__ is this file's path when it was built, so the scan depends on the source tree still
// being at that place, not on where the test runs.
QString sourceRoot() {
    // tests/ui/<this file> -> the repository root.
    return QFileInfo(QStringLiteral(__FILE__))
        .absoluteDir()
        .absoluteFilePath(QStringLiteral("../.."));
}

// One symbol name found in the sources, with "file:line" giving where it was found.
struct Use {
    QString name;
    QString where;
};

// Symbol names as the code spells them: dotted names such as "doc.text.fill"
// anywhere, and any name passed to a symbol function or widget, given to a
// field named like an icon or symbol, or paired with a colour in a table.
QList<Use> symbolNamesUsedInCode() {
    // The patterns match case-insensitively, but each capture switches case back on with
    // (?-i:...), so only lowercase names are taken.
    const auto pattern = [](const char* text) {
        return QRegularExpression(QString::fromLatin1(text),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    // The first pattern matches a name given to a symbol function or widget, as in
    // setSymbol(u"folder.fill"). The second matches a name given to something whose name starts
    // with icon, symbol, systemImage or image. The third matches a name followed by a NamedColor,
    // as in a table. A QStringLiteral( or u before the quote is allowed.
    static const QList<QRegularExpression> symbolPlaces{
        pattern(
            R"re((?:symbolIcon|symbolPixmap\w*|SymbolButton|CapsuleButton|setSymbol|SymbolTileLook)\s*[\(\{]\s*(?:QStringLiteral\(|u)?"((?-i:[a-z][a-z0-9.]*))")re"),
        pattern(
            R"re((?:icon|symbol|systemImage|image)\w*\s*[=:,(]\s*(?:QStringLiteral\(|u)?"((?-i:[a-z][a-z0-9.]*))")re"),
        pattern(R"re("((?-i:[a-z][a-z0-9.]*))"\)?\s*,\s*NamedColor::)re"),
    };
    // Needs at least one dot and only lowercase letters and digits. "doc.text.fill" matches and
    // "readme" does not.
    static const QRegularExpression dotted(
        QStringLiteral(R"re("([a-z][a-z0-9]*(?:\.[a-z0-9]+)+)")re"));
    // Dotted literals that are file names, not symbols.
    static const QSet<QString> fileEndings{
        QStringLiteral("md"),   QStringLiteral("json"),  QStringLiteral("yml"),
        QStringLiteral("yaml"), QStringLiteral("sh"),    QStringLiteral("txt"),
        QStringLiteral("csv"),  QStringLiteral("mdc"),   QStringLiteral("toml"),
        QStringLiteral("svg"),  QStringLiteral("png"),   QStringLiteral("py"),
        QStringLiteral("js"),   QStringLiteral("ts"),    QStringLiteral("disabled"),
        QStringLiteral("conf"), QStringLiteral("html"),  QStringLiteral("desktop"),
        QStringLiteral("lock"), QStringLiteral("socket")};

    QList<Use> uses;
    QDirIterator files(sourceRoot() + QStringLiteral("/src"),
                       {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Splitting on '\n' alone leaves any '\r' at the end of a line, which no pattern can match
        // because each one ends at a closing quote.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            // Only lines that are whole comments are skipped. A comment after code on the same
            // line is still scanned.
            if (line.trimmed().startsWith(QLatin1String("//")) ||
                line.contains(QLatin1String("#include")))
                continue;
            const QString where = QFileInfo(path).fileName() + u':' + QString::number(i + 1);
            for (const QRegularExpression& place : symbolPlaces) {
                // One literal can match several patterns and the dotted filter too, so the same
                // name and place may be added more than once.
                for (auto m = place.globalMatch(line); m.hasNext();)
                    uses.append({m.next().captured(1), where});
            }
            for (auto m = dotted.globalMatch(line); m.hasNext();) {
                const QString name = m.next().captured(1);
                // Only the last part counts as an ending: "notes.md" and "config.local.json" are
                // skipped, but "folder.fill" is kept.
                if (!fileEndings.contains(name.section(u'.', -1)))
                    uses.append({name, where});
            }
        }
    }
    return uses;
}

} // namespace

TEST(SymbolIcon, EverySymbolNameInTheCodeHasAMapping) {
    const QList<Use> uses = symbolNamesUsedInCode();
    // No uses at all means the src tree was not found, not that every name is mapped.
    ASSERT_FALSE(uses.isEmpty()) << "no source found under " << sourceRoot().toStdString();
    QStringList missing;
    for (const Use& use : uses) {
        if (!hasSymbol(use.name))
            missing.append(use.name + QStringLiteral(" (") + use.where + u')');
    }
    // Removes the entries repeated by overlapping patterns, each the same name at the same place.
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "symbols without a line in resources/symbols.txt:\n  "
                                   << missing.join(QStringLiteral("\n  ")).toStdString();
}

TEST(SymbolIcon, EverySymbolTheAppNamesIsMapped) {
    for (const char* name : {"doc.text.fill", "brain.head.profile", "gearshape.fill", "folder.fill",
                             "folder.badge.plus", "square.and.arrow.down", "books.vertical",
                             "chevron.right", "plus.circle.fill", "xmark", "trash", "wind",
                             "airplane", "cursorarrow.rays", "arrow.triangle.branch"})
        EXPECT_TRUE(hasSymbol(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(symbolNames().contains(QStringLiteral("doc.text.fill")));
}

// The unknown name must draw the same picture as "doc.text". The comparison with "folder.fill"
// shows that different names really draw different pictures.
TEST(SymbolIcon, AnUnknownNameDrawsTheDocumentSymbol) {
    ASSERT_FALSE(hasSymbol(QStringLiteral("no.such.symbol")));
    const QImage unknown = symbolPixmap(QStringLiteral("no.such.symbol"), 32, Qt::black).toImage();
    const QImage document = symbolPixmap(QStringLiteral("doc.text"), 32, Qt::black).toImage();
    const QImage folder = symbolPixmap(QStringLiteral("folder.fill"), 32, Qt::black).toImage();
    EXPECT_EQ(unknown, document);
    EXPECT_NE(unknown, folder);
}

TEST(SymbolIcon, IsTintedInTheGivenColourOnATransparentGround) {
    const QImage image =
        symbolPixmap(QStringLiteral("folder.fill"), 24, QColor(255, 0, 0)).toImage();
    // Only fully opaque pixels are checked for the colour. Partly transparent edge pixels may
    // differ.
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255) {
                ++opaque;
                EXPECT_EQ(pixel.rgb(), QColor(255, 0, 0).rgb());
            }
        }
    }
    // A 24 by 24 image has 576 pixels, so more than 144 of them must be fully opaque.
    EXPECT_GT(opaque, 24 * 24 / 4);
    // The top-left corner stays transparent, so the symbol has no background.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
}
