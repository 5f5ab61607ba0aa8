/*
 * Draws a file's sidebar row and handles clicks on it. paint lays out the tile, the name, an
 * optional type label and the selection dot inside the row rect. activate and the menu's Delete go
 * through the unsaved-changes or deletion question before touching EditorState. Selection is read
 * from the state on every call, so a card built for one paint or one click reflects the current
 * open file.
 */
#include "sidebar/file_card.h"

#include "platform/text.h"
#include "questions/unsaved_changes_prompt.h"
#include "ui/file_manager.h"
#include "ui/named_colors.h"
#include "ui/question_box.h"
#include "ui/symbol_icon.h"
#include "ui/symbol_tile.h"
#include "workspace/editor_state.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

FileCard::FileCard(const FileItem& item, EditorState* state)
    : m_item(item)
    , m_state(state) {}

bool FileCard::isSelected() const {
    return m_state->isSelectedFile(m_item);
}

void FileCard::paint(QPainter& painter, const QRectF& row, const QPalette& palette,
                     bool hovered) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = isSelected();
    // Only selected or hovered rows get a rounded wash; selection wins over hover and uses a
    // stronger accent tint.
    if (selected || hovered) {
        QPainterPath background;
        background.addRoundedRect(row, 8, 8);
        painter.fillPath(background,
                         selected ? withOpacity(resolveColor(NamedColor::accent, palette), 0.2)
                                  : withOpacity(resolveColor(NamedColor::primary, palette), 0.06));
    }
    const FileRowStyle file = style();
    const QColor color = resolveColor(file.color, palette);
    qreal x = row.left() + 10;
    SymbolTileLook tile;
    tile.symbol = file.symbol;
    tile.symbolSize = 12;
    tile.symbolBrush = QBrush(color);
    tile.fill = QBrush(withOpacity(color, file.tileOpacity));
    tile.cornerRadius = 6;
    // The 28-pixel tile is centred vertically: its top lies 14 above the row's centre.
    paintSymbolTile(painter, QRectF(x, row.center().y() - 14, 28, 28), tile);
    x += 28 + 10;

    // A selected row reserves 16 pixels on the right (the dot's 6 plus a 10 gap) so the text stops
    // before the dot. For a 240-wide row at x 0, the text runs from 48 to 214 when selected and to
    // 230 otherwise.
    const qreal textRight = row.right() - 10 - (selected ? 6 + 10 : 0);
    const int textWidth = int(textRight - x);
    QFont nameFont = painter.font();
    nameFont.setPixelSize(12);
    nameFont.setWeight(QFont::Medium);
    QFont labelFont = painter.font();
    labelFont.setPixelSize(10);
    const QFontMetricsF nameMetrics(nameFont);
    const QFontMetricsF labelMetrics(labelFont);
    const bool hasLabel = !file.typeLabel.isEmpty();
    // The name and label form one block with a 1-pixel gap, centred on the row; without a label,
    // the name alone is centred.
    const qreal blockHeight = nameMetrics.height() + (hasLabel ? 1 + labelMetrics.height() : 0);
    qreal y = row.center().y() - blockHeight / 2;
    painter.setFont(nameFont);
    painter.setPen(resolveColor(NamedColor::primary, palette));
    painter.drawText(
        QRectF(x, y, textWidth, nameMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        nameMetrics.elidedText(textutil::shownName(m_item.name), Qt::ElideRight, textWidth));
    if (hasLabel) {
        y += nameMetrics.height() + 1;
        painter.setFont(labelFont);
        painter.setPen(resolveColor(NamedColor::secondary, palette));
        painter.drawText(QRectF(x, y, textWidth, labelMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         labelMetrics.elidedText(file.typeLabel, Qt::ElideRight, textWidth));
    }
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(resolveColor(NamedColor::accent, palette));
        // The dot sits 10 pixels in from the right edge, inside the space the text left free.
        painter.drawEllipse(QRectF(row.right() - 10 - 6, row.center().y() - 3, 6, 6));
    }
    painter.restore();
}

void FileCard::activate(QWidget* dialogParent) const {
    // Opening another file and closing this one both drop the buffer.
    if (!confirmUnsavedChanges(m_state, dialogParent))
        return;
    m_state->selectFile(m_item);
}

void FileCard::fillContextMenu(QMenu* menu, QWidget* dialogParent) const {
    // The lambda captures a copy of the card rather than this, so it does not depend on the card
    // that filled the menu still existing.
    const FileCard card = *this;
    const QString path = m_item.path();
    QAction* reveal =
        menu->addAction(symbolIcon(QStringLiteral("folder")), QObject::tr("Show in File Manager"));
    QObject::connect(reveal, &QAction::triggered, menu, [path] { filemanager::revealFile(path); });
    menu->addSeparator();
    QAction* remove = menu->addAction(symbolIcon(QStringLiteral("trash"), NamedColor::red),
                                      QObject::tr("Delete File"));
    QObject::connect(remove, &QAction::triggered, menu,
                     [card, dialogParent] { card.deleteWithConfirmation(dialogParent); });
}

bool FileCard::deleteWithConfirmation(QWidget* dialogParent) const {
    // One question: offering to save a file about to be deleted would make no sense,
    // so the confirmation itself says that the unsaved changes go too.
    const bool dropsEdits = isSelected() && m_state->hasUnsavedChanges();
    if (!confirmDeletion(m_item.name, dialogParent, dropsEdits))
        return false;
    // Also false when the deletion itself fails after the user confirmed it.
    return m_state->deleteFile(m_item);
}

bool FileCard::confirmDeletion(const QString& fileName, QWidget* parent, bool dropsEdits) {
    QString message =
        QObject::tr("This action cannot be undone. The file will be permanently deleted.");
    if (dropsEdits)
        message += u' ' + QObject::tr("Your unsaved changes to it will be lost too.");
    QuestionBox box(parent, QObject::tr("Delete File"),
                    QObject::tr("Delete %1?").arg(textutil::shownName(fileName)), message);
    QPushButton* remove = box.addChoice(QuestionBox::deleteText());
    box.exec();
    // Any other way out of the box, such as Cancel or closing it, answers no.
    return box.clickedButton() == remove;
}
