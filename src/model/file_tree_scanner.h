#pragma once

#include "model/file_item.h"

#include <QList>
#include <QString>

#include <vector>

// Builds a project's sidebar tree: at the top level only the assistants' own
// files and folders, inside the four assistant folders everything. Scans never
// fail: a folder that cannot be listed gives an empty list.
//
// Links to folders are followed, but never out of the tree being scanned (the
// project folder, or the folder given to scanDirectory) and never into a
// folder already entered, and the walk stops at `maxDepth`; such a folder is
// listed without children.
class FileTreeScanner {
public:
    static constexpr int maxDepth = 32;

    // The top-level scan of a project folder, sorted.
    static QList<FileItem> scanProjectRoot(const QString& folder);
    // The full recursive scan of a folder, sorted; links may not leave `folder`.
    static std::vector<FileItem> scanDirectory(const QString& folder);
    // The filter of a project's top-level files.
    static bool shouldInclude(const FileItem& item);
    // Folders first, then by name, compared case-insensitively in the user's locale.
    static void sortFileItems(std::vector<FileItem>& items);
    static void sortFileItems(QList<FileItem>& items);
};
