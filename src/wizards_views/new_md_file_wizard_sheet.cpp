/*
 * Builds a fixed-size dialog around a NewMDFileWizard, with CLI tool pills on top, a scrolling
 * list of template or section rows on the left, the preview text on the right, and a footer for
 * the target, folder, size and create button. The wizard holds all the state. The sheet forwards
 * clicks to the wizard and redraws itself from it. Most wizard signals call refresh, which rereads
 * everything; a change of CLI first calls rebuildRows, because the row set and its marker kind
 * depend on the tool. The pills must exist before rows are built, since rebuildRows chains the tab
 * order from the last pill.
 */
#include "wizards_views/new_md_file_wizard_sheet.h"

#include "platform/text.h"
#include "ui/arrow_key_group.h"
#include "ui/capsule_button.h"
#include "ui/elided_label.h"
#include "ui/folder_picker.h"
#include "ui/labels.h"
#include "ui/type_scale.h"
#include "wizards/new_md_file_wizard.h"
#include "wizards_views/cli_tool_pill.h"
#include "wizards_views/selectable_row.h"
#include "wizards_views/wizard_alerts.h"
#include "wizards_views/wizard_sheet_parts.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace wizardsheet;

namespace {

// The last path component of a folder, or the path itself for the root.
QString folderName(const QUrl& folder) {
    // cleanPath drops a trailing separator so fileName finds the last component: "/home/u/proj/"
    // becomes "/home/u/proj" and gives "proj". For the root, fileName is empty, so the path itself
    // is shown.
    const QString path = QDir::cleanPath(folder.toLocalFile());
    const QString name = QFileInfo(path).fileName();
    return textutil::shownName(name.isEmpty() ? path : name);
}

} // namespace

NewMDFileWizardSheet::NewMDFileWizardSheet(EditorState* state, ViewFlags* flags, QWidget* parent)
    : QDialog(parent) {
    // Created first because the build methods connect buttons straight to m_wizard slots. As a
    // child of the dialog it is deleted with the sheet.
    m_wizard = new NewMDFileWizard(state, flags, this);
    setWindowTitle(tr("New Instruction File"));
    setFixedSize(900, 650);

    // The header icon and title are kept so refresh can restyle them for the selected tool.
    const Header header = makeHeader(this);
    m_headerIcon = header.icon;
    m_headerTitle = header.title;
    QWidget* picker = buildPicker();
    QWidget* leftColumn = buildLeftColumn();
    QWidget* previewColumn = buildPreviewColumn();
    // The footer is built here, after the other parts, so m_createButton exists before setDefault
    // below.
    layOut(this, header.bar, picker, leftColumn, previewColumn, buildFooter());
    // Made the default once it is in the sheet, so that the sheet knows it
    // for good: a focused button that takes Return for itself gives it back.
    m_createButton->setDefault(true);

    // A new tool can mean different rows and a different marker, so the rows are rebuilt before
    // refresh sets their selected states.
    connect(m_wizard, &NewMDFileWizard::selectedCLIChanged, this, [this] {
        rebuildRows();
        refresh();
    });
    // These changes alter only texts and selection states, so a refresh is enough and the existing
    // rows are kept.
    for (auto signal : {&NewMDFileWizard::selectionChanged, &NewMDFileWizard::targetFolderChanged,
                        &NewMDFileWizard::previewContentChanged})
        connect(m_wizard, signal, this, &NewMDFileWizardSheet::refresh);
    // The handler acts only while showFileExistsAlert is true, so a change that clears the flag
    // does nothing.
    connect(m_wizard, &NewMDFileWizard::showFileExistsAlertChanged, this,
            &NewMDFileWizardSheet::presentFileExistsAlert);
    connectWizard(this, m_wizard, flags, [this] { refresh(); });

    // Called before the first rebuild and refresh so that both read whatever state appear
    // prepares.
    m_wizard->appear();
    rebuildRows();
    refresh();
}

QWidget* NewMDFileWizardSheet::buildPicker() {
    m_pillKeys = new ArrowKeyGroup(0, this);
    QList<QAbstractButton*> pills;
    for (CLITool tool : allCLITools()) {
        auto* pill = new CLIToolPill(tool);
        // The tool is captured by value per pill. The pill highlight then follows from
        // selectedCLIChanged through refresh, not from the click itself.
        connect(pill, &QAbstractButton::clicked, this, [this, tool] { m_wizard->selectCLI(tool); });
        pills.append(pill);
        // m_pills keeps the concrete pill type for refresh's setSelected and for the tab chain.
        // The local list is the plain button view that the key group and makePicker take.
        m_pills.append(pill);
    }
    m_pillKeys->setButtons(pills);
    return makePicker(tr("Select CLI Tool"), pills);
}

QWidget* NewMDFileWizardSheet::buildLeftColumn() {
    auto* column = new QWidget;
    column->setFixedWidth(320);
    auto* layout = stack(column, 0);

    auto* heading = new QWidget;
    auto* headingRow = row(heading, 6, inset);
    m_listTitle = makeLabel(QString(), textFont(TextStyle::headline), NamedColor::primary);
    headingRow->addWidget(m_listTitle);
    headingRow->addStretch(1);
    layout->addWidget(heading);
    layout->addWidget(hairline());

    auto* list = new QWidget;
    m_rowsLayout = stack(list, 12, inset);
    // The trailing stretch keeps rows packed at the top. rebuildRows inserts each row just before
    // it.
    m_rowsLayout->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidgetResizable(true);
    // The rows take the focus, not the area around them; it scrolls to follow it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    // Left empty here; rebuildRows hands it the row buttons each time the rows change.
    m_rowKeys = new ArrowKeyGroup(1, this);

    // The divider and bulk bar are shown by refresh only for tools that use sections.
    m_bulkDivider = hairline();
    layout->addWidget(m_bulkDivider);
    m_bulkBar = new QWidget;
    auto* bulk = row(m_bulkBar, 8, inset);
    // Each bulk button calls a wizard slot directly. The wizard's selectionChanged then reaches
    // refresh, which redraws the row markers.
    const auto addBulk = [this, bulk](const QString& title, void (NewMDFileWizard::*action)()) {
        auto* button = new QPushButton(title);
        button->setFont(textFont(TextStyle::caption));
        // Focused, Return presses it rather than Create.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, m_wizard, action);
        bulk->addWidget(button);
    };
    addBulk(tr("Recommended"), &NewMDFileWizard::selectRecommended);
    addBulk(tr("All"), &NewMDFileWizard::selectAll);
    addBulk(tr("Clear"), &NewMDFileWizard::clearSelection);
    bulk->addStretch(1);
    layout->addWidget(m_bulkBar);
    return column;
}

QWidget* NewMDFileWizardSheet::buildPreviewColumn() {
    auto* column = new QWidget;
    auto* layout = stack(column, 0);
    auto* heading = new QWidget;
    auto* headingRow = row(heading, 6, inset);
    headingRow->addWidget(
        makeLabel(tr("Preview"), textFont(TextStyle::headline), NamedColor::primary));
    headingRow->addStretch(1);
    // The badge is display only: it takes no focus, lets mouse events pass through and keeps the
    // arrow cursor. Its text and tint are set in refresh.
    m_badge = new CapsuleButton(QString());
    m_badge->setLook(CapsuleButton::Look::plain);
    m_badge->setFont(textFont(TextStyle::caption));
    m_badge->setTextColor(NamedColor::secondary);
    m_badge->setPadding(8, 4);
    m_badge->setFocusPolicy(Qt::NoFocus);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->setCursor(Qt::ArrowCursor);
    headingRow->addWidget(m_badge);
    layout->addWidget(heading);
    layout->addWidget(hairline());

    m_preview = makePreviewText();
    layout->addWidget(m_preview, 1);
    return column;
}

QWidget* NewMDFileWizardSheet::buildFooter() {
    auto* footer = new QWidget;
    auto* layout = row(footer, 8, inset);
    auto* lines = new QWidget;
    auto* linesLayout = stack(lines, 2);
    const QFont caption = textFont(TextStyle::caption);

    // refresh hides this whole line when the wizard has no target display name.
    m_creatingForRow = new QWidget;
    auto* creating = row(m_creatingForRow, 4);
    creating->addWidget(makeSymbolLabel(QStringLiteral("checkmark.circle.fill"),
                                        caption.pixelSize(), NamedColor::green));
    creating->addWidget(makeLabel(tr("Creating for:"), caption, NamedColor::secondary));
    m_creatingForName = new ElidedLabel;
    m_creatingForName->setFont(textFont(TextStyle::caption, QFont::Bold));
    creating->addWidget(m_creatingForName, 1);
    linesLayout->addWidget(m_creatingForRow);

    auto* folderRow = new QWidget;
    auto* folder = row(folderRow, 4);
    folder->addWidget(
        makeSymbolLabel(QStringLiteral("folder.fill"), caption.pixelSize(), NamedColor::secondary));
    m_folder = new ElidedLabel;
    m_folder->setFont(caption);
    m_folder->setColor(NamedColor::secondary);
    folder->addWidget(m_folder, 1);
    linesLayout->addWidget(folderRow);
    // A long folder or project name is cut, with the whole in its tooltip,
    // rather than pushing the buttons out of the sheet.
    layout->addWidget(lines);

    m_chooseFolder = new QPushButton(tr("Choose Folder..."));
    // Focused, Return presses it rather than Create.
    m_chooseFolder->setAutoDefault(true);
    connect(m_chooseFolder, &QPushButton::clicked, this, &NewMDFileWizardSheet::chooseFolder);
    layout->addWidget(m_chooseFolder);
    layout->addStretch(1);
    // Filled by refresh with the character count and token estimate.
    m_size = makeLabel(QString(), caption, NamedColor::secondary);
    layout->addWidget(m_size);
    // Its text is set in refresh, and setDefault is applied in the constructor once the sheet is
    // laid out.
    m_createButton = new QPushButton;
    connect(m_createButton, &QPushButton::clicked, m_wizard, &NewMDFileWizard::create);
    layout->addWidget(m_createButton);
    return footer;
}

void NewMDFileWizardSheet::rebuildRows() {
    // Deleting the row widgets also takes them out of m_rowsLayout. The stretch stays as the last
    // item.
    qDeleteAll(m_rows);
    m_rows.clear();
    const bool sections = NewMDFileWizard::usesSections(m_wizard->selectedCLI());
    // Section tools let several rows be toggled on, shown with checkmarks. The other tools pick
    // one template, shown as radio markers.
    const auto marker = sections ? SelectableRow::Marker::checkmark : SelectableRow::Marker::radio;
    for (const NewMDFileWizard::Row& entry : m_wizard->rows()) {
        auto* item = new SelectableRow(marker, entry.name, entry.description, entry.systemImage,
                                       entry.isRecommended);
        const QString id = entry.id;
        // The id and mode are captured by value, so each row keeps the behaviour it was built with
        // until the next rebuild.
        connect(item, &QAbstractButton::clicked, this, [this, id, sections] {
            if (sections)
                m_wizard->toggleSection(id);
            else
                m_wizard->selectTemplate(id);
        });
        // count() - 1 is the stretch's index. With three rows and the stretch, count is 4, so the
        // new row goes in at 3, ahead of the stretch.
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, item);
        m_rows.append(item);
    }
    // New rows would join the end of the tab order; they belong after the pills.
    QWidget* previous = m_pills.last();
    // The chain runs last pill, first row, second row, and so on. The same order goes to the
    // arrow-key group.
    QList<QAbstractButton*> buttons;
    for (SelectableRow* item : std::as_const(m_rows)) {
        setTabOrder(previous, item);
        previous = item;
        buttons.append(item);
    }
    m_rowKeys->setButtons(buttons);
}

// Rewrites every widget from the wizard's current state, so calling it for any signal, or several
// times, gives the same result.
void NewMDFileWizardSheet::refresh() {
    const CLITool tool = m_wizard->selectedCLI();
    const bool sections = NewMDFileWizard::usesSections(tool);
    const QString fileName = m_wizard->fileName();

    setLabelSymbol(m_headerIcon, cliToolSymbol(tool), textFont(TextStyle::title2).pixelSize(),
                   cliToolColor(tool));
    m_headerTitle->setText(tr("New ") + fileName);
    for (CLIToolPill* pill : std::as_const(m_pills))
        pill->setSelected(pill->cli() == tool);

    m_listTitle->setText(sections ? tr("Select Sections") : tr("Select Template"));
    const QList<NewMDFileWizard::Row> entries = m_wizard->rows();
    // Rows are matched to widgets by index, in the order rebuildRows created them. The bound on
    // both sizes stops a count mismatch from reading past either list.
    for (qsizetype i = 0; i < entries.size() && i < m_rows.size(); ++i)
        m_rows[i]->setSelected(entries[i].isSelected);
    m_bulkDivider->setVisible(sections);
    m_bulkBar->setVisible(sections);

    m_badge->setText(fileName);
    m_badge->setTint(cliToolColor(tool), 0.15);
    const QString& preview = m_wizard->previewContent();
    // setPlainText replaces the whole document, so skipping it when the text is unchanged keeps
    // the reader's scroll position.
    if (m_preview->toPlainText() != preview)
        m_preview->setPlainText(preview);

    const std::optional<QString> target = m_wizard->targetDisplayName();
    m_creatingForRow->setVisible(target.has_value());
    // With no target, the name is cleared as well as hidden, so old text cannot linger.
    m_creatingForName->setText(target.value_or(QString()));
    m_folder->setText(folderName(m_wizard->effectiveTargetFolder()));
    // Tokens are estimated as characters / 4 with integer division. For example, 1030 characters
    // gives ~257 tokens. countText is given the singular and plural words.
    const qsizetype characters = textutil::graphemeCount(preview);
    m_size->setText(textutil::countText(characters, tr("character"), tr("characters")) +
                    QStringLiteral(" (~") +
                    textutil::countText(characters / 4, tr("token"), tr("tokens")) + u')');
    m_createButton->setText(tr("Create ") + fileName);
    // Whether Create is allowed is decided entirely by the wizard.
    m_createButton->setEnabled(!m_wizard->isCreateDisabled());
}

void NewMDFileWizardSheet::chooseFolder() {
    // An empty result, such as a cancelled picker, leaves the target folder unchanged. Only the
    // first chosen URL is used.
    const QList<QUrl> chosen =
        FolderPicker::choose(this, folderpanels::instructionFileFolder(m_wizard->fileName()));
    if (!chosen.isEmpty())
        m_wizard->setTargetFolder(chosen.first());
}

void NewMDFileWizardSheet::presentFileExistsAlert() {
    if (!m_wizard->showFileExistsAlert())
        return;
    // Confirming writes the file through the wizard. Declining only clears the alert state.
    if (wizardalerts::confirmReplace(this, tr("File Already Exists"),
                                     m_wizard->fileExistsMessage()))
        m_wizard->writeFileAndDismiss();
    else
        m_wizard->dismissFileExistsAlert();
}
