#pragma once

#include "platform/named_color.h"

#include <QFont>
#include <QString>

class ElidedLabel;
class InspectorCard;
class QLabel;
class QVBoxLayout;
class QWidget;

// Small pieces the inspector contents share.
namespace inspectorwidgets {

// A fixed text of the app in the caption font.
QLabel* caption(const QString& text, NamedColor color, QWidget* parent,
                QFont::Weight weight = QFont::Normal);
// A text read from a file: plain, cut with an ellipsis, on at most `lines`
// lines, never wider than what its pane offers.
ElidedLabel* fileText(const QFont& font, NamedColor color, int lines, QWidget* parent);
// The most lines a text the pane shows whole takes: every description of the
// length an assistant allows (a skill's 1,024 characters take 27 at the
// pane's narrowest), and no more than a page of the pane of a longer one (a
// description of a megabyte), whose tooltip then holds it. Only the lines
// shown are laid out, so showing and editing such a text costs what a short
// one does.
constexpr int wrappedFileTextLines = 40;
// A text read from a file wrapped onto as many lines as it takes, up to
// wrappedFileTextLines: a description, a list of tools, a command.
ElidedLabel* wrappedFileText(const QFont& font, NamedColor color, QWidget* parent);
// A plain card (clear glass, bold header) appended to `column`.
InspectorCard* addPlainCard(QVBoxLayout* column, const QString& title, const QString& symbol,
                            QWidget* parent);
// A vertical stack without margins.
QVBoxLayout* stack(QWidget* owner, int spacing);
// Shows the widget when `shown`, leaving it untouched when it already is.
void setShown(QWidget* widget, bool shown);

} // namespace inspectorwidgets
