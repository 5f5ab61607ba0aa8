#pragma once

#include <QString>

class QWidget;

// The creation sheets' replace confirmation. Its texts are plain text: names
// typed by the user and read from disk are never markup.
namespace wizardalerts {

// "Replace" and "Cancel", Cancel the default; true when the user chose "Replace".
bool confirmReplace(QWidget* parent, const QString& title, const QString& message);

} // namespace wizardalerts
