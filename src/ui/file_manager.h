#pragma once

#include <QString>

#include <functional>

// Shows folders and files in the desktop's file manager, through the
// org.freedesktop.FileManager1 D-Bus interface; without one, the folder is
// opened with the desktop's default handler. Never runs a shell.
namespace filemanager {

enum class Reveal {
    folderContents, // the folder's contents, nothing selected
    selectedItem,   // the item's folder, with the item selected
};

void revealFolder(const QString& folderPath);
void revealFile(const QString& filePath);

// Tests record the requests instead; an empty handler restores the desktop.
using Handler = std::function<void(Reveal, const QString& path)>;
void setHandler(Handler handler);

} // namespace filemanager
