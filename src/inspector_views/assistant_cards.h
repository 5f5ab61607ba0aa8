#pragma once

#include "inspector_views/assistant_row_list.h"

#include <QFont>
#include <QString>

class AssistantBadgeRow;
class AssistantStatistics;
class InspectorCard;
class QLabel;
class QVBoxLayout;
class QWidget;

// Pieces every assistant inspector builds its cards from.
namespace assistantcards {

// The column of cards an assistant inspector lays out on `owner`.
QVBoxLayout* cardColumn(QWidget* owner);
// A plain inspector card appended to `column`: the assistant card look.
InspectorCard* addCard(QVBoxLayout* column, const QString& title, const QString& symbol,
                       QWidget* parent);
// A card that holds the badge row naming the file's kind or scope.
AssistantBadgeRow* addBadgeCard(QVBoxLayout* column, const QString& title, const QString& symbol,
                                QWidget* parent);
// The "Statistics" card: the line count beside one figure of the file's own.
AssistantStatistics* addStatisticsCard(QVBoxLayout* column, const QString& figure,
                                       const QString& figureSymbol, QWidget* parent);
// The list of a file's sections at the foot of `card`, with its empty text.
AssistantRowList* addSectionList(InspectorCard* card);
// A thin rule with room above and below, appended to `rows`; the caller hides
// it when nothing follows.
QWidget* addDivider(QVBoxLayout* rows, QWidget* parent);
// A bold caption title over a list, as one block that hides as a whole.
struct TitledList {
    QWidget* block = nullptr;
    AssistantRowList* list = nullptr;
};
TitledList makeTitledList(const QString& title, const AssistantRowLook& look, QWidget* parent);
// Shows or hides the widget, touching it only when that changes.
void setShown(QWidget* widget, bool shown);
// The monospaced face at the caption size, for paths, patterns and commands.
QFont monospacedCaption();
// A section row: a faint symbol and the title in the secondary colour.
AssistantRowLook sectionRowLook(const QString& symbol = QStringLiteral("text.alignleft"));
// A row naming a file: a symbol before a monospaced path.
AssistantRowLook fileRowLook(const QString& symbol, NamedColor symbolColor);
// A one-line note in the caption 2 style and the tertiary colour.
QLabel* makeNote(const QString& text, QWidget* parent);

} // namespace assistantcards
