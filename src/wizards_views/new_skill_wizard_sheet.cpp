/*
 * Builds a fixed-size dialog around a NewSkillWizard, with type pills, a scrolling form (name,
 * description, template cards, location), a preview column (directory tree, file name, text) and a
 * footer with counts and the create button. The wizard holds the state. Inputs forward edits to
 * it, and refresh rewrites every widget from it on each of its signals; a type change first
 * rebuilds the template grid. Which location widgets show depends on two things: whether the type
 * is claudeSkill, and whether the wizard has a current project. The fields must exist before the
 * grid, because rebuildTemplateGrid chains the tab order from the description field.
 */
#include "wizards_views/new_skill_wizard_sheet.h"

#include "platform/text.h"
#include "ui/arrow_key_group.h"
#include "ui/character_counter.h"
#include "ui/elided_label.h"
#include "ui/glass_card.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_icon.h"
#include "ui/type_scale.h"
#include "wizards/new_skill_wizard.h"
#include "wizards_views/generic_directory_preview.h"
#include "wizards_views/skill_type_pill.h"
#include "wizards_views/template_card.h"
#include "wizards_views/wizard_alerts.h"
#include "wizards_views/wizard_sheet_parts.h"
#include "workspace/editor_state.h"
#include "workspace/view_flags.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace wizardsheet;

namespace {

int captionSymbolSize() {
    // Small symbols use the caption's pixel size so they line up with caption text.
    return textFont(TextStyle::caption).pixelSize();
}

// A headline label with its symbol: the titles of the form's sections.
QWidget* sectionTitle(const QString& symbol, const QString& text, QLabel** textLabel = nullptr) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const QFont font = textFont(TextStyle::headline);
    layout->addWidget(makeSymbolLabel(symbol, font.pixelSize(), NamedColor::primary));
    QLabel* label = makeLabel(text, font, NamedColor::primary);
    layout->addWidget(label);
    layout->addStretch(1);
    // The text label is an optional out-parameter. The name section uses it so refresh can change
    // the title for each type.
    if (textLabel)
        *textLabel = label;
    return row;
}

// Monospaced caption text, cut in the middle so a long path keeps both its start and its file or
// folder name.
ElidedLabel* pathLabel() {
    auto* label = new ElidedLabel;
    label->setFont(monospacedFont(textFont(TextStyle::caption).pixelSize()));
    label->setColor(NamedColor::secondary);
    label->setElideMode(Qt::ElideMiddle);
    return label;
}

} // namespace

NewSkillWizardSheet::NewSkillWizardSheet(EditorState* state, ViewFlags* flags, QWidget* parent)
    : QDialog(parent) {
    // Created before the build methods, which connect fields and buttons directly to m_wizard.
    m_wizard = new NewSkillWizard(state, flags, this);
    setWindowTitle(tr("New Skill"));
    setFixedSize(900, 700);

    const Header header = makeHeader(this);
    m_headerIcon = header.icon;
    m_headerTitle = header.title;
    QWidget* typeSection = buildTypeSection();
    QWidget* formColumn = buildFormColumn();
    QWidget* previewColumn = buildPreviewColumn();
    layOut(this, header.bar, typeSection, formColumn, previewColumn, buildFooter());
    // Made the default once it is in the sheet, so that the sheet knows it
    // for good: a focused button that takes Return for itself gives it back.
    m_createButton->setDefault(true);

    // A type change can change the template list, so the grid is rebuilt before refresh marks the
    // selected card.
    connect(m_wizard, &NewSkillWizard::selectedTypeChanged, this, [this] {
        rebuildTemplateGrid();
        refresh();
    });
    // These only alter content, so the existing cards are kept and only refresh runs.
    for (auto signal :
         {&NewSkillWizard::skillNameChanged, &NewSkillWizard::skillDescriptionChanged,
          &NewSkillWizard::installToProjectChanged, &NewSkillWizard::selectedTemplateChanged,
          &NewSkillWizard::previewContentChanged})
        connect(m_wizard, signal, this, &NewSkillWizardSheet::refresh);
    // The handler acts only while showFolderExistsAlert is true, so a change that clears the flag
    // does nothing.
    connect(m_wizard, &NewSkillWizard::showFolderExistsAlertChanged, this,
            &NewSkillWizardSheet::presentFolderExistsAlert);
    connectWizard(this, m_wizard, flags, [this] { refresh(); });

    m_wizard->appear();
    rebuildTemplateGrid();
    refresh();
    // Focus is set here and again in showEvent, each time the dialog is shown.
    m_nameField->setFocus();
}

QWidget* NewSkillWizardSheet::noProjectWarning() const {
    return m_noProjectWarning;
}

void NewSkillWizardSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_nameField->setFocus();
}

QWidget* NewSkillWizardSheet::buildTypeSection() {
    m_pillKeys = new ArrowKeyGroup(0, this);
    QList<QAbstractButton*> pills;
    for (SkillType type : allSkillTypes()) {
        auto* pill = new SkillTypePill(type);
        // The type is captured per pill. The pill highlight follows through selectedTypeChanged
        // and refresh.
        connect(pill, &QAbstractButton::clicked, this,
                [this, type] { m_wizard->setSelectedType(type); });
        pills.append(pill);
        m_pills.append(pill);
    }
    m_pillKeys->setButtons(pills);
    return makePicker(tr("Select Type"), pills);
}

QWidget* NewSkillWizardSheet::buildFormColumn() {
    auto* column = new QWidget;
    // The form is stacked inside the scroll area. The fixed width of 380 goes on the scroll area,
    // not on the column.
    auto* layout = stack(column, 20, inset);
    layout->addWidget(buildNameSection());
    m_descriptionSection = buildDescriptionSection();
    layout->addWidget(m_descriptionSection);
    layout->addWidget(buildTemplateSection());
    layout->addWidget(buildLocationSection());
    layout->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidgetResizable(true);
    // The fields and cards take the focus, not the area; it scrolls to follow it.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(column);
    scroll->setFixedWidth(380);
    return scroll;
}

QWidget* NewSkillWizardSheet::buildNameSection() {
    auto* section = new QWidget;
    auto* layout = stack(section, 8);
    // The title text starts empty; refresh fills it from the type's texts through m_nameLabel.
    layout->addWidget(sectionTitle(QStringLiteral("textformat"), QString(), &m_nameLabel));
    m_nameField = new QLineEdit;
    // textEdited fires only on user edits, not on setText, so refresh writing the wizard's name
    // back does not loop into setSkillName.
    connect(m_nameField, &QLineEdit::textEdited, m_wizard, &NewSkillWizard::setSkillName);
    layout->addWidget(m_nameField);

    auto* counterRow = new QWidget;
    auto* counterLayout = row(counterRow, 6);
    m_nameCounter = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::secondary);
    counterLayout->addWidget(m_nameCounter);
    counterLayout->addStretch(1);
    m_nameStatus = new QLabel;
    counterLayout->addWidget(m_nameStatus);
    layout->addWidget(counterRow);

    auto* errors = new QWidget;
    m_nameErrors = stack(errors, 4);
    layout->addWidget(errors);
    m_nameHint = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::tertiary);
    m_nameHint->setWordWrap(true);
    layout->addWidget(m_nameHint);
    return section;
}

QWidget* NewSkillWizardSheet::buildDescriptionSection() {
    auto* section = new QWidget;
    auto* layout = stack(section, 8);
    layout->addWidget(sectionTitle(QStringLiteral("text.alignleft"), tr("Description")));
    m_descriptionField = new QPlainTextEdit;
    m_descriptionField->setFont(textFont(TextStyle::body));
    m_descriptionField->setFixedHeight(80 + 2 * 8);
    // Tab moves on to the template cards instead of inserting a tab, which the tab chain from this
    // field relies on.
    m_descriptionField->setTabChangesFocus(true);
    // refresh never writes this field's text, so this textChanged connection cannot feed back into
    // itself.
    connect(m_descriptionField, &QPlainTextEdit::textChanged, this,
            [this] { m_wizard->setSkillDescription(m_descriptionField->toPlainText()); });
    layout->addWidget(m_descriptionField);

    auto* counterRow = new QWidget;
    auto* counterLayout = row(counterRow, 6);
    m_descriptionCounter =
        makeLabel(QString(), textFont(TextStyle::caption), NamedColor::secondary);
    counterLayout->addWidget(m_descriptionCounter);
    counterLayout->addStretch(1);
    m_descriptionStatus = new QLabel;
    counterLayout->addWidget(m_descriptionStatus);
    layout->addWidget(counterRow);

    auto* messages = new QWidget;
    // Errors and warnings are filled by refreshMessages, which also hides this container when both
    // are empty.
    m_descriptionMessages = stack(messages, 4);
    layout->addWidget(messages);
    QLabel* hint =
        makeLabel(tr("Explain what the skill does AND when to use it. Write in third person."),
                  textFont(TextStyle::caption), NamedColor::tertiary);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    return section;
}

QWidget* NewSkillWizardSheet::buildTemplateSection() {
    auto* section = new QWidget;
    auto* layout = stack(section, 8);
    layout->addWidget(sectionTitle(QStringLiteral("doc.on.doc"), tr("Template")));
    auto* grid = new QWidget;
    // Two equal-width columns. rebuildTemplateGrid places card i at row i / 2, column i % 2.
    m_grid = new QGridLayout(grid);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setVerticalSpacing(12);
    m_grid->setHorizontalSpacing(8);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, 1);
    layout->addWidget(grid);
    // Left empty here; rebuildTemplateGrid hands it the card buttons.
    m_cardKeys = new ArrowKeyGroup(2, this);
    return section;
}

QWidget* NewSkillWizardSheet::buildLocationSection() {
    auto* section = new QWidget;
    auto* layout = stack(section, 8);
    layout->addWidget(sectionTitle(QStringLiteral("folder"), tr("Location")));
    const QFont caption = textFont(TextStyle::caption);
    const QFont captionBold = textFont(TextStyle::caption, QFont::Bold);

    // A Claude skill: the personal library, and the switch that installs it.
    m_skillLocation = new QWidget;
    // This block is shown only for claudeSkill. refresh then shows either the install hint, when
    // there is no project, or the install switch, when there is one.
    auto* skillLayout = stack(m_skillLocation, 4);
    auto* library = new GlassCard(8);
    library->setGlassStyle(GlassStyle::clear);
    auto* libraryLayout = stack(library, 6, 10);
    auto* libraryTitle = new QWidget;
    auto* libraryTitleRow = row(libraryTitle, 6);
    libraryTitleRow->addWidget(makeSymbolLabel(QStringLiteral("books.vertical.fill"),
                                               caption.pixelSize() + 2, NamedColor::accent));
    libraryTitleRow->addWidget(makeLabel(tr("Personal Library"), captionBold, NamedColor::primary));
    libraryTitleRow->addStretch(1);
    libraryLayout->addWidget(libraryTitle);
    auto* libraryPathRow = new QWidget;
    auto* libraryPathLayout = row(libraryPathRow, 4);
    libraryPathLayout->addWidget(
        makeSymbolLabel(QStringLiteral("folder.fill"), captionSymbolSize(), NamedColor::secondary));
    m_libraryPath = pathLabel();
    libraryPathLayout->addWidget(m_libraryPath, 1);
    libraryLayout->addWidget(libraryPathRow);
    skillLayout->addWidget(library);

    m_installHint = symbolTextRow(QStringLiteral("info.circle"),
                                  tr("Select a project in the sidebar to also install there"),
                                  caption, NamedColor::secondary);
    skillLayout->addWidget(m_installHint);
    m_installRow = new QWidget;
    auto* installLayout = stack(m_installRow, 2);
    m_installSwitch = new QCheckBox(tr("Also install to project"));
    m_installSwitch->setFont(captionBold);
    m_installSwitch->setIcon(symbolIcon(QStringLiteral("folder.badge.plus"), NamedColor::accent));
    // toggled also fires on setChecked, but refresh only calls setChecked when the box differs
    // from the wizard, so the wizard gets back the value it already has.
    connect(m_installSwitch, &QCheckBox::toggled, m_wizard, &NewSkillWizard::setInstallToProject);
    installLayout->addWidget(m_installSwitch);
    m_installProject = new ElidedLabel;
    m_installProject->setFont(caption);
    m_installProject->setColor(NamedColor::tertiary);
    m_installProject->setContentsMargins(48, 0, 0, 0);
    installLayout->addWidget(m_installProject);
    skillLayout->addWidget(m_installRow);
    layout->addWidget(m_skillLocation);

    // The other kinds: the current project, or a warning without one.
    m_noProjectWarning = new GlassCard(8);
    m_noProjectWarning->setGlassStyle(GlassStyle::clear);
    auto* warningLayout = row(m_noProjectWarning, 6, 10);
    m_noProjectSymbol = makeSymbolLabel(QStringLiteral("exclamationmark.triangle"),
                                        caption.pixelSize(), NamedColor::orange);
    // Aligned to the top so the symbol stays beside the first line when the warning text wraps.
    warningLayout->addWidget(m_noProjectSymbol, 0, Qt::AlignTop);
    QLabel* warningText = makeLabel(tr("Select a project in the sidebar to create this file"),
                                    caption, NamedColor::secondary);
    warningText->setWordWrap(true);
    warningLayout->addWidget(warningText, 1);
    layout->addWidget(m_noProjectWarning);

    m_projectBox = new GlassCard(8);
    m_projectBox->setGlassStyle(GlassStyle::clear);
    auto* projectLayout = stack(m_projectBox, 6, 10);
    auto* projectTitle = new QWidget;
    auto* projectTitleRow = row(projectTitle, 6);
    m_projectIcon = new QLabel;
    projectTitleRow->addWidget(m_projectIcon);
    m_projectName = new ElidedLabel;
    m_projectName->setFont(captionBold);
    projectTitleRow->addWidget(m_projectName, 1);
    projectLayout->addWidget(projectTitle);
    auto* projectPathRow = new QWidget;
    auto* projectPathLayout = row(projectPathRow, 4);
    projectPathLayout->addWidget(
        makeSymbolLabel(QStringLiteral("folder.fill"), captionSymbolSize(), NamedColor::secondary));
    m_projectPath = pathLabel();
    projectPathLayout->addWidget(m_projectPath, 1);
    projectLayout->addWidget(projectPathRow);
    layout->addWidget(m_projectBox);
    return section;
}

QWidget* NewSkillWizardSheet::buildPreviewColumn() {
    auto* column = new QWidget;
    auto* layout = stack(column, 0);

    auto* title = new QWidget;
    auto* titleLayout = row(title, 6, inset);
    titleLayout->addWidget(
        makeLabel(tr("Preview"), textFont(TextStyle::headline), NamedColor::primary));
    titleLayout->addStretch(1);
    layout->addWidget(title);
    layout->addWidget(hairline());

    auto* tree = new QWidget;
    auto* treeLayout = stack(tree, 8, inset);
    treeLayout->addWidget(makeLabel(tr("Directory Structure"),
                                    textFont(TextStyle::subheadline, QFont::Bold),
                                    NamedColor::secondary));
    // Redrawn by refresh through setTree with the type, the shown name and the selected template.
    m_tree = new GenericDirectoryPreview;
    treeLayout->addWidget(m_tree);
    layout->addWidget(tree);
    layout->addWidget(hairline());

    auto* fileRow = new QWidget;
    auto* fileLayout = row(fileRow, 6);
    // row() is called without an inset here, so the margins are set afterwards, with 8 above and
    // below.
    fileRow->layout()->setContentsMargins(inset, 8, inset, 8);
    // Cut in the middle, a long rule name keeps its ending (".mdc").
    m_fileName = new ElidedLabel;
    m_fileName->setFont(textFont(TextStyle::subheadline, QFont::Bold));
    m_fileName->setColor(NamedColor::secondary);
    m_fileName->setElideMode(Qt::ElideMiddle);
    fileLayout->addWidget(m_fileName, 1);
    m_charCount = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::tertiary);
    fileLayout->addWidget(m_charCount);
    layout->addWidget(fileRow);

    m_preview = makePreviewText();
    // Long lines wrap at the editor's width instead of scrolling sideways.
    m_preview->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(m_preview, 1);
    return column;
}

QWidget* NewSkillWizardSheet::buildFooter() {
    auto* footer = new QWidget;
    auto* layout = row(footer, 0, inset);
    auto* location = new QWidget;
    auto* locationLayout = stack(location, 2);
    m_footerLocation = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::secondary);
    locationLayout->addWidget(m_footerLocation);
    m_footerFiles = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::tertiary);
    locationLayout->addWidget(m_footerFiles);
    layout->addWidget(location);
    layout->addStretch(1);
    // Filled by refresh with the token estimate derived from the preview length.
    m_tokens = makeLabel(QString(), textFont(TextStyle::caption), NamedColor::secondary);
    layout->addWidget(m_tokens);
    layout->addSpacing(16);
    // Its text is set per type in refresh, and setDefault is applied in the constructor after
    // layout.
    m_createButton = new QPushButton;
    connect(m_createButton, &QPushButton::clicked, m_wizard, &NewSkillWizard::create);
    layout->addWidget(m_createButton);
    return footer;
}

void NewSkillWizardSheet::rebuildTemplateGrid() {
    // Deleting the cards also removes them from m_grid, so the new cards start from an empty grid.
    qDeleteAll(m_cards);
    m_cards.clear();
    const QList<NewSkillWizard::TemplateRow> rows = m_wizard->templateRows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const NewSkillWizard::TemplateRow& entry = rows[i];
        auto* card = new TemplateCard(entry.name, entry.description, entry.systemImage,
                                      entry.isRecommended, entry.additionalFilesCount);
        const QString id = entry.id;
        connect(card, &QAbstractButton::clicked, this,
                [this, id] { m_wizard->selectTemplate(id); });
        // Two cards per row. For example, i = 3 goes to row 1, column 1, and i = 4 starts row 2 at
        // column 0.
        m_grid->addWidget(card, int(i / 2), int(i % 2));
        m_cards.append(card);
    }
    // New cards would join the end of the tab order; they belong after the fields.
    QWidget* previous = m_descriptionField;
    QList<QAbstractButton*> buttons;
    for (TemplateCard* card : std::as_const(m_cards)) {
        setTabOrder(previous, card);
        previous = card;
        buttons.append(card);
    }
    m_cardKeys->setButtons(buttons);
}

void NewSkillWizardSheet::refreshMessages(QVBoxLayout* layout, const QStringList& errors,
                                          const QStringList& warnings) {
    // takeAt(0) returns null once the layout is empty. Both the row widget and its layout item are
    // deleted, so nothing is left over.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QFont caption = textFont(TextStyle::caption);
    for (const QString& error : errors)
        layout->addWidget(
            symbolTextRow(QStringLiteral("xmark.circle"), error, caption, NamedColor::red));
    for (const QString& warning : warnings)
        layout->addWidget(symbolTextRow(QStringLiteral("exclamationmark.triangle"), warning,
                                        caption, NamedColor::orange));
    // parentWidget is the container the layout was installed on. Hiding it when there are no
    // messages leaves no empty gap in the form.
    layout->parentWidget()->setVisible(!errors.isEmpty() || !warnings.isEmpty());
}

// Rewrites every widget from the wizard's state, so it gives the same result however often it
// runs.
void NewSkillWizardSheet::refresh() {
    const SkillType type = m_wizard->selectedType();
    const NewSkillWizard::TypeTexts texts = NewSkillWizard::texts(type);
    const bool skill = type == SkillType::claudeSkill;
    const std::optional<Project> project = m_wizard->currentProject();

    setLabelSymbol(m_headerIcon, skillTypeIconName(type), textFont(TextStyle::title2).pixelSize(),
                   skillTypeIconColor(type));
    m_headerTitle->setText(tr("New ") + skillTypeName(type));
    for (SkillTypePill* pill : std::as_const(m_pills))
        pill->setSelected(pill->type() == type);

    // Name.
    const QString& name = m_wizard->skillName();
    m_nameLabel->setText(texts.nameLabel);
    m_nameField->setPlaceholderText(texts.namePlaceholder);
    // setText would move the caret to the end, so it is skipped when the text already matches, as
    // while the user types.
    if (m_nameField->text() != name)
        m_nameField->setText(name);
    // The name is counted against a limit of 64 characters, and the counter's colour comes from
    // the same CharacterCounter.
    const CharacterCounter nameCount = CharacterCounter::of(name, 64);
    m_nameCounter->setText(tr("%1 characters").arg(nameCount.text()));
    setLabelColor(m_nameCounter, nameCount.color());
    const NewSkillWizard::NameValidation nameValidation = m_wizard->nameValidation();
    // With an empty name, the status symbol is hidden and no errors are listed, so a blank field
    // shows no complaints.
    m_nameStatus->setVisible(!name.isEmpty());
    if (!name.isEmpty())
        setLabelSymbol(m_nameStatus,
                       nameValidation.isValid ? QStringLiteral("checkmark.circle.fill")
                                              : QStringLiteral("exclamationmark.triangle.fill"),
                       captionSymbolSize(),
                       nameValidation.isValid ? NamedColor::green : NamedColor::orange);
    refreshMessages(m_nameErrors, name.isEmpty() ? QStringList() : nameValidation.errors, {});
    m_nameHint->setText(texts.nameHint);

    // Description, for skills only.
    m_descriptionSection->setVisible(skill);
    const QString& description = m_wizard->skillDescription();
    // The description is counted against a limit of 1024 characters.
    const CharacterCounter descriptionCount = CharacterCounter::of(description, 1024);
    m_descriptionCounter->setText(tr("%1 characters").arg(descriptionCount.text()));
    setLabelColor(m_descriptionCounter, descriptionCount.color());
    const auto descriptionValidation = m_wizard->descriptionValidation();
    m_descriptionStatus->setVisible(!description.isEmpty());
    // Three states: invalid shows a red triangle, valid with warnings an orange one, and fully
    // valid a green check.
    if (!description.isEmpty()) {
        if (!descriptionValidation.isValid)
            setLabelSymbol(m_descriptionStatus, QStringLiteral("exclamationmark.triangle.fill"),
                           captionSymbolSize(), NamedColor::red);
        else if (!descriptionValidation.warnings.isEmpty())
            setLabelSymbol(m_descriptionStatus, QStringLiteral("exclamationmark.triangle"),
                           captionSymbolSize(), NamedColor::orange);
        else
            setLabelSymbol(m_descriptionStatus, QStringLiteral("checkmark.circle.fill"),
                           captionSymbolSize(), NamedColor::green);
    }
    // Unlike the name, the description's messages are not suppressed when the text is empty.
    refreshMessages(m_descriptionMessages, descriptionValidation.errors,
                    descriptionValidation.warnings);

    // Templates.
    const QList<NewSkillWizard::TemplateRow> rows = m_wizard->templateRows();
    // Cards are matched to template rows by index, bounded by both sizes.
    for (qsizetype i = 0; i < rows.size() && i < m_cards.size(); ++i)
        m_cards[i]->setSelected(rows[i].isSelected);

    // Location.
    m_skillLocation->setVisible(skill);
    // Typed characters that would hide in a path are shown spelt out.
    m_libraryPath->setText(textutil::shownName(m_wizard->locationPath()));
    // The optional project tests as true when present, so the hint and the switch row are mutually
    // exclusive for skills.
    m_installHint->setVisible(skill && !project);
    m_installRow->setVisible(skill && project);
    // Only differing states are written, which avoids a needless toggled signal back to the
    // wizard.
    if (m_installSwitch->isChecked() != m_wizard->installToProject())
        m_installSwitch->setChecked(m_wizard->installToProject());
    m_installProject->setText(project ? project->displayName() : QString());
    m_noProjectWarning->setVisible(!skill && !project);
    m_projectBox->setVisible(!skill && project);
    // The icon is set on every refresh, even while the project box is hidden.
    setLabelSymbol(m_projectIcon, skillTypeIconName(type), captionSymbolSize() + 2,
                   skillTypeIconColor(type));
    m_projectName->setText(project ? project->displayName() : QString());
    m_projectPath->setText(textutil::shownName(m_wizard->locationPath()));

    // Preview.
    m_tree->setTree(type,
                    name.isEmpty() ? NewSkillWizard::placeholderName : textutil::shownName(name),
                    m_wizard->selectedClaudeTemplate());
    m_fileName->setText(textutil::shownName(m_wizard->targetFileName()));
    const QString& preview = m_wizard->previewContent();
    const qsizetype characters = textutil::graphemeCount(preview);
    m_charCount->setText(textutil::countText(characters, tr("char"), tr("chars")));
    if (m_preview->toPlainText() != preview)
        m_preview->setPlainText(preview);

    // Footer.
    m_footerLocation->setText(texts.footerLocation);
    // The count of extra files excludes the main file, so 2 extra files reads "3 files will be
    // created". The line is hidden when there are none.
    const int files = m_wizard->selectedAdditionalFilesCount();
    m_footerFiles->setVisible(files >= 1);
    m_footerFiles->setText(textutil::countText(files + 1, tr("file"), tr("files")) +
                           tr(" will be created"));
    // The same characters / 4 estimate, so 2000 characters gives ~500 tokens.
    m_tokens->setText(u'~' + textutil::countText(characters / 4, tr("token"), tr("tokens")));
    m_createButton->setText(texts.createTitle);
    // Whether Create is allowed is decided entirely by the wizard.
    m_createButton->setEnabled(m_wizard->canCreate());
}

void NewSkillWizardSheet::presentFolderExistsAlert() {
    if (!m_wizard->showFolderExistsAlert())
        return;
    // Confirming replaces the existing folder through the wizard. Declining only clears the alert
    // state.
    const bool replace = wizardalerts::confirmReplace(this, m_wizard->folderExistsTitle(),
                                                      m_wizard->folderExistsMessage());
    if (replace)
        m_wizard->replaceExisting();
    else
        m_wizard->dismissFolderExistsAlert();
}
