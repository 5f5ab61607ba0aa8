/*
 * Builds one hook row with an icon, an editable command field and a delete button. m_command holds
 * the command as last reported. A user edit that differs from it replaces it and emits
 * commandEdited, and a click on the delete button is forwarded as deleteRequested.
 */
#include "editor/hook_row.h"

#include "ui/named_colors.h"
#include "ui/one_line_validator.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <limits>

HookRow::HookRow(const QString& command, QWidget* parent)
    : QWidget(parent)
    , m_command(command) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The caption's pixel size sets the field's monospaced font and, two pixels larger, both
    // icons, so the row follows the text style.
    const int caption = textFont(TextStyle::caption).pixelSize();

    auto* icon = new QLabel(this);
    icon->setPixmap(
        symbolPixmap(QStringLiteral("terminal"), caption + 2, resolveColor(NamedColor::secondary)));
    layout->addWidget(icon);

    m_field = new QLineEdit(command, this);
    // This lifts QLineEdit's default cap of 32767 characters, so a long command that is read in is
    // not cut.
    m_field->setMaxLength(std::numeric_limits<int>::max());
    m_field->setPlaceholderText(QStringLiteral("command"));
    // A break the user pastes would run as a second command the row never
    // shows; a command read from the file keeps its lines.
    new OneLineValidator(m_field);
    m_field->setFont(monospacedFont(caption));
    m_field->setMinimumWidth(100);
    layout->addWidget(m_field, 1);

    m_delete = new QToolButton(this);
    m_delete->setAutoRaise(true);
    m_delete->setIcon(symbolIcon(QStringLiteral("trash"), NamedColor::red));
    m_delete->setIconSize(QSize(caption + 2, caption + 2));
    m_delete->setToolTip(QStringLiteral("Delete"));
    layout->addWidget(m_delete);

    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) {
        // An edit that leaves the text equal to the held command emits nothing.
        if (text == m_command)
            return;
        m_command = text;
        emit commandEdited(text);
    });
    connect(m_delete, &QToolButton::clicked, this, &HookRow::deleteRequested);
}

QString HookRow::editedCommand() const {
    return m_field->text();
}
