#pragma once

#include "inspector/views/assistant_row_list.h"

#include <QFont>
#include <QString>

class InspectorCard;
class QLabel;
class QVBoxLayout;
class QWidget;

// Pieces every assistant inspector builds its cards from.
namespace assistantcards {

// A plain inspector card appended to `column`: the assistant card look.
InspectorCard* addCard(QVBoxLayout* column, const QString& title, const QString& symbol,
                       QWidget* parent);
// Shows or hides the widget, touching it only when that changes.
void setShown(QWidget* widget, bool shown);
// The monospaced face at the caption size, for paths, patterns and commands.
QFont monospacedCaption();
// A section row: a faint symbol and the title in the secondary colour.
AssistantRowLook sectionRowLook(const QString& symbol = QStringLiteral("text.alignleft"));
// A one-line note in the caption 2 style and the tertiary colour.
QLabel* makeNote(const QString& text, QWidget* parent);

} // namespace assistantcards
