#pragma once

#include "model/file_kind.h"
#include "platform/named_color.h"

#include <QString>

struct FileItem;

// How the sidebar draws a folder: by its exact name.
struct FolderRowStyle {
    QString symbol;
    NamedColor color;

    bool operator==(const FolderRowStyle&) const = default;
};

// How the sidebar draws a file: by its kind (the sidebar's columns of the
// kinds' table, not the label and icon other views show), and for files of no
// assistant kind, by whether it is a readme. The tile behind the symbol is the
// colour at `tileOpacity`.
struct FileRowStyle {
    QString symbol;
    NamedColor color;
    QString typeLabel; // empty: no label line
    qreal tileOpacity = 0.15;

    bool operator==(const FileRowStyle&) const = default;
};

FolderRowStyle folderRowStyle(const QString& folderName);
FileRowStyle fileRowStyle(FileKind kind, const QString& fileName);
FileRowStyle fileRowStyle(const FileItem& item);
