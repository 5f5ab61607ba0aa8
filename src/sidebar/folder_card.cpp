/*
 * Draws a folder row and carries out what its menu and click do, working on its own copy of the
 * FileItem. Whether the folder is open is read from and toggled in EditorState's set of collapsed
 * folder ids, so the card holds no expansion state of its own.
 */
#include "sidebar/folder_card.h"

#include "platform/text.h"
#include "questions/create_actions.h"

#include "ui/file_manager.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "workspace/editor_state.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

FolderCard::FolderCard(const FileItem& item, EditorState* state)
    : m_item(item)
    , m_state(state) {}

// A folder is expanded unless its id is in the collapsed set.
bool FolderCard::isExpanded() const {
    return !m_state->collapsedFolders().contains(m_item.id);
}

void FolderCard::paint(QPainter& painter, const QRectF& row, const QPalette& palette, bool hovered,
                       qreal expansion) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (hovered) {
        QPainterPath background;
        background.addRoundedRect(row, 8, 8);
        painter.fillPath(background, withOpacity(resolveColor(NamedColor::primary, palette), 0.06));
    }
    const FolderRowStyle folder = style();
    const qreal dpr = painter.device()->devicePixelRatioF();
    const qreal centerY = row.center().y();
    // Horizontal layout: the 14-pixel symbol sits 3 pixels into a 20-wide frame (3+14+3), and the
    // name starts 8 pixels after it, at left+38.
    qreal x = row.left() + 10;
    // The symbol sits centred in a frame 20 wide.
    painter.drawPixmap(QPointF(x + 3, centerY - 7),
                       symbolPixmap(folder.symbol, 14, resolveColor(folder.color, palette), dpr));
    x += 20 + 8;

    const qreal chevronRight = row.right() - 10;
    // The name ends 8 pixels before the 10-wide chevron; for a row from 0 to 200, x is 38,
    // chevronRight is 190 and nameWidth is 190-10-8-38 = 134.
    const qreal nameWidth = chevronRight - 10 - 8 - x;
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(resolveColor(NamedColor::primary, palette));
    painter.drawText(QRectF(x, row.top(), nameWidth, row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(textutil::shownName(m_item.name),
                                                      Qt::ElideRight, int(nameWidth)));

    // The painter is moved to the chevron's centre, so the -5,-5 pixmap spins in place; expansion
    // 1 turns it 90 degrees.
    painter.translate(chevronRight - 5, centerY);
    painter.rotate(90 * expansion);
    painter.drawPixmap(QPointF(-5, -5),
                       symbolPixmap(QStringLiteral("chevron.right"), 10,
                                    resolveColor(NamedColor::tertiary, palette), dpr));
    painter.restore();
}

void FolderCard::activate() const {
    m_state->toggleFolder(m_item.id);
}

void FolderCard::fillContextMenu(QMenu* menu, const CreateActions& create) const {
    const QString path = m_item.path();
    create.addEntries(menu, m_item.url);
    menu->addSeparator();
    QAction* reveal =
        menu->addAction(symbolIcon(QStringLiteral("folder")), QObject::tr("Show in File Manager"));
    // path is captured by value because callers may build the card as a temporary that is gone
    // before the menu runs.
    QObject::connect(reveal, &QAction::triggered, menu,
                     [path] { filemanager::revealFolder(path); });
}
