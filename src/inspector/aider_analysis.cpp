#include "inspector/aider_analysis.h"

#include "inspector/assistant_text.h"
#include "platform/text.h"

namespace {

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// Splits a flow list's inside ("a.md, 'b, c.md'") at the commas outside quotes.
QList<QStringView> flowItems(QStringView inside) {
    QList<QStringView> items;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < inside.size(); ++i) {
        const QChar c = inside[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c)) {
            quote = c;
        } else if (c == u',') {
            items.append(inside.mid(start, i - start));
            start = i + 1;
        }
    }
    items.append(inside.mid(start));
    return items;
}

// The files a "read:" line names on the line itself: "[a.md, b.md]" or "a.md".
QStringList inlineReadFiles(const QString& value) {
    QStringList files;
    if (value.startsWith(u'[') && value.endsWith(u']')) {
        for (QStringView item : flowItems(QStringView(value).mid(1, value.size() - 2))) {
            const QString file = aiderValue(item);
            if (!file.isEmpty())
                files.append(file);
        }
    } else if (!value.isEmpty()) {
        files.append(value);
    }
    return files;
}

// YAML's truth words in any case; none for anything else.
std::optional<bool> truthValue(const QString& value) {
    const QString word = value.toLower();
    if (word == u"true" || word == u"yes" || word == u"on")
        return true;
    if (word == u"false" || word == u"no" || word == u"off")
        return false;
    return std::nullopt;
}

void readConfiguration(const QList<QStringView>& lines, AiderAnalysis& analysis) {
    std::optional<QString> autoCommits;
    bool inReadList = false;
    for (QStringView line : lines) {
        const QString text = textutil::trimmed(line);

        // The read-only files: "read:" then "- item" lines, or a value on the line.
        if (text.startsWith(u"read:")) {
            const QString value = aiderValue(QStringView(text).mid(5));
            analysis.readFiles += inlineReadFiles(value);
            // Block items follow only a "read:" with nothing after it.
            inReadList = value.isEmpty();
        } else if (inReadList) {
            if (text.startsWith(u"- ")) {
                const QString file = aiderValue(QStringView(text).mid(2));
                if (!file.isEmpty())
                    analysis.readFiles.append(file);
            } else if (!text.isEmpty() && !text.startsWith(u'-')) {
                inReadList = false;
            }
        }

        // Every "key: value" line outside comments and list items is a setting.
        if (text.isEmpty() || text.startsWith(u'#') || text.startsWith(u'-'))
            continue;
        const qsizetype colon = text.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = textutil::trimmed(QStringView(text).left(colon));
        if (key.isEmpty())
            continue;
        analysis.settingKeys.append(key);

        // Only the keys the card shows are read; other values (API keys among
        // them) are never copied out of the text.
        const QStringView rest = QStringView(text).mid(colon + 1);
        if (key == u"model" && !analysis.model)
            analysis.model = aiderValue(rest);
        else if (key == u"auto-commits" && !autoCommits)
            autoCommits = aiderValue(rest);
        else if (key == u"lint-cmd" && !analysis.lintCommand)
            analysis.lintCommand = aiderValue(rest);
        else if (key == u"test-cmd" && !analysis.testCommand)
            analysis.testCommand = aiderValue(rest);
    }
    // Aider commits on its own unless told not to.
    analysis.autoCommits = !autoCommits || truthValue(*autoCommits).value_or(false);
}

} // namespace

QString aiderValue(QStringView raw) {
    // Cut the comment: "#" after white space (or at the start), outside quotes.
    // A quote opens only where a word starts, so "don't" opens none.
    QChar quote;
    qsizetype end = raw.size();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        const bool afterSpace = i == 0 || raw[i - 1] == u' ' || raw[i - 1] == u'\t';
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (isQuote(c) && afterSpace) {
            quote = c;
        } else if (c == u'#' && afterSpace) {
            end = i;
            break;
        }
    }
    QString value = textutil::trimmed(raw.left(end));
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

AiderAnalysis analyzeAider(const FileItem& file, const QString& content) {
    AiderAnalysis analysis;
    analysis.isConfiguration = file.kind() == FileKind::aiderConfig;
    if (analysis.isConfiguration)
        readConfiguration(textutil::splitLineViews(content), analysis);
    else
        analysis.sections = sectionTitles(content);
    analysis.lineCount = textutil::lineCount(content);
    return analysis;
}
