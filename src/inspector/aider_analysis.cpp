#include "inspector/aider_analysis.h"

#include "inspector/assistant_text.h"
#include "model/frontmatter_yaml.h"
#include "platform/text.h"

namespace {

bool isQuote(QChar c) {
    return c == u'"' || c == u'\'';
}

// The read-only files: every top-level "read" key, in order, with its list
// in any layout or its one file written on the line.
QStringList readFiles(const QStringList& lines) {
    using namespace frontmatteryaml;
    QStringList files;
    for (const QStringList& group : keyGroups(lines)) {
        const auto keyLine = splitKeyLine(group[0]);
        if (isBlankOrComment(group[0]) || !keyLine || keyLine->first != u"read")
            continue;
        if (const std::optional<ListRead> list =
                readList(keyLine->second, group.mid(1), indentOf(group[0]))) {
            for (const QString& file : list->items) {
                if (!file.isEmpty())
                    files.append(file);
            }
        } else if (const QString file = aiderValue(keyLine->second); !file.isEmpty()) {
            files.append(file);
        }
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

void readConfiguration(const QStringList& lines, AiderAnalysis& analysis) {
    analysis.readFiles = readFiles(lines);
    std::optional<QString> autoCommits;
    for (const QString& line : lines) {
        const QString text = textutil::trimmed(line);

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
    const QStringView text = textutil::withoutByteOrderMark(content);
    if (analysis.isConfiguration)
        readConfiguration(textutil::splitLines(text), analysis);
    else
        analysis.sections = sectionTitles(text);
    analysis.lineCount = textutil::lineCount(text);
    return analysis;
}
