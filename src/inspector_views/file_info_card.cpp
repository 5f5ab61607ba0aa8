/*
 * Builds the File Info card: three captioned rows for the name, the kind and the path. Each row
 * has a caption fixed at 60 wide beside a value that takes the rest of the width. reader ignores
 * the file's text and captures only the FileItem. The returned Show writes the name, the kind's
 * icon, name and colour, and the path.
 */
#include "inspector_views/file_info_card.h"

#include "platform/text.h"
#include "ui/elided_label.h"
#include "ui/inspector_card.h"
#include "ui/labels.h"
#include "ui/shown_text.h"
#include "ui/symbol_label.h"
#include "ui/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Adds one caption-and-value row to column and returns it. alignment places the caption, and also
// the value when the value does not wrap.
QHBoxLayout* addRow(QVBoxLayout* column, const QString& label, QWidget* value,
                    Qt::Alignment alignment, QWidget* parent) {
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    QLabel* caption = makeLabel(label, textFont(TextStyle::caption), NamedColor::tertiary, parent);
    // The fixed width lines the values up in one column across all rows.
    caption->setFixedWidth(60);
    caption->setAlignment(Qt::AlignLeft | alignment);
    row->addWidget(caption, 0, alignment);
    // A value that wraps takes the height it needs for its width; an aligned
    // item would keep the height of one line.
    if (value->hasHeightForWidth())
        row->addWidget(value, 1);
    else
        row->addWidget(value, 1, Qt::AlignLeft | alignment);
    column->addLayout(row);
    return row;
}

} // namespace

FileInfoCard::FileInfoCard(QWidget* parent)
    : InspectorContent(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new InspectorCard(QStringLiteral("File Info"), QStringLiteral("info.circle"),
                                   InspectorCard::Look::titled, this);
    outer->addWidget(card);
    QVBoxLayout* column = card->contentLayout();
    column->setSpacing(10);

    m_name = new ElidedLabel(QString(), card);
    // Monospaced at size 10 with medium weight; the path below uses size 9.
    QFont nameFont = monospacedFont(10);
    nameFont.setWeight(QFont::Medium);
    m_name->setFont(nameFont);
    addRow(column, QStringLiteral("Name"), m_name, Qt::AlignVCenter, card);

    m_category = new SymbolLabel(QString(), QString(), textFont(TextStyle::caption, QFont::Medium),
                                 NamedColor::primary, card);
    m_category->setSpacing(6);
    addRow(column, QStringLiteral("Category"), m_category, Qt::AlignVCenter, card);

    m_path = new ElidedLabel(QString(), card);
    m_path->setFont(monospacedFont(9));
    m_path->setColor(NamedColor::secondary);
    m_path->setMaximumLines(2);
    m_path->setElideMode(Qt::ElideMiddle);
    m_path->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addRow(column, QStringLiteral("Path"), m_path, Qt::AlignTop, card);
}

struct FileInfoCard::Reading {
    FileItem file;
};

InspectorContent::Reader FileInfoCard::reader() {
    return [this](const FileItem& file, const QString&) -> Show {
        return [this, reading = Reading{file}] { showReading(reading); };
    };
}

void FileInfoCard::showReading(const Reading& reading) {
    const FileItem& file = reading.file;
    m_name->setText(textutil::shownName(file.name));
    const FileKind kind = file.kind();
    m_category->set(fileKindIconName(kind), fileKindDisplayName(kind), fileKindIconColor(kind));
    // Without a trailing "/", as a directory's path would otherwise end.
    QString path = file.path();
    // Strips every trailing "/" but keeps a lone "/", so the root path stays non-empty. For
    // example, "/a/b//" becomes "/a/b", and "/" stays "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    path = textutil::shownName(path);
    // Skipped when the path is unchanged, so showing the same file again does not rebuild the
    // tooltip.
    if (m_path->text() != path) {
        m_path->setText(path);
        m_path->setToolTip(plainTextTip(path, m_path));
    }
}
