#include "inspector/codex_analysis.h"

#include "inspector/assistant_text.h"
#include "platform/text.h"

#include <QDir>
#include <QFileInfo>

CodexAnalysis analyzeCodex(const FileItem& file, const QString& content, const QString& homePath) {
    CodexAnalysis analysis;
    const QString path = file.path();
    // Without a path there is no folder to look in; the working folder is not it.
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).path();

    if (isInGlobalFolder(path, homePath, u"codex")) {
        analysis.scope = QStringLiteral("Global");
        analysis.scopeColor = NamedColor::purple;
        analysis.scopeDescription = QStringLiteral("Applies to all repositories");
    } else if (!folder.isEmpty() &&
               QFileInfo::exists(QDir(folder).filePath(QStringLiteral(".git")))) {
        // A ".git" file counts as much as a folder: a linked work tree has one.
        analysis.scope = QStringLiteral("Repository");
        analysis.scopeColor = NamedColor::blue;
        analysis.scopeDescription = QStringLiteral("Applies to this repository");
    } else {
        analysis.scope = QStringLiteral("Subdirectory");
        analysis.scopeColor = NamedColor::green;
        analysis.scopeDescription = QStringLiteral("Scoped to this subdirectory");
    }
    analysis.hasOverride =
        !folder.isEmpty() &&
        QFileInfo::exists(QDir(folder).filePath(QStringLiteral("AGENTS.override.md")));

    const QStringView text = textutil::withoutByteOrderMark(content);
    analysis.sections = sectionTitles(text);
    analysis.lineCount = textutil::lineCount(text);
    analysis.tokenEstimate = tokenEstimate(text);
    return analysis;
}
