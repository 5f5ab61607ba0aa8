/*
 * Checks whether a text is strict JSON with an object or an array at the top, and fills a
 * JSONAnalysis with either the parser's error message or the sorted top-level keys. Text that is
 * not valid UTF-16 is refused before parsing, because the UTF-8 conversion the parser needs would
 * alter it.
 */
#include "inspector/json_analysis.h"

#include "platform/text.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

JSONAnalysis analyzeJSON(QStringView text) {
    JSONAnalysis analysis;
    // A lone surrogate has no UTF-8 form; converting would change the text.
    if (!textutil::isValidUtf16(text)) {
        analysis.error = QStringLiteral("Could not read content");
        return analysis;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // The second message applies only when the parser reports no error yet still yields a null
    // document.
    if (error.error != QJsonParseError::NoError || document.isNull()) {
        analysis.error = error.error != QJsonParseError::NoError
                             ? error.errorString()
                             : QStringLiteral("The top level is not an object or an array");
        return analysis;
    }
    analysis.isValid = true;
    if (document.isObject()) {
        analysis.topLevelKeys = document.object().keys();
        std::sort(analysis.topLevelKeys.begin(), analysis.topLevelKeys.end(),
                  [](const QString& a, const QString& b) { return textutil::codePointLess(a, b); });
    } else {
        // An array has no keys to list, so its single placeholder entry stands in for them.
        analysis.topLevelKeys = {QStringLiteral("(Array)")};
    }
    return analysis;
}
