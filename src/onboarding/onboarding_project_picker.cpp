/*
 * Builds a fixed-size, window-modal dialog: a title, a subtitle and Cancel, then a divider, a
 * folder tile, a prominent Choose Folder button and a tip. The caller's addProject callback is
 * stored at construction. It is called with the first chosen folder, and then the dialog accepts.
 * Cancel rejects the dialog.
 */
#include "onboarding/onboarding_project_picker.h"

#include "ui/capsule_button.h"
#include "ui/folder_picker.h"
#include "ui/labels.h"
#include "ui/named_colors.h"
#include "ui/symbol_tile.h"
#include "ui/type_scale.h"
#include "ui/window_placement.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QVBoxLayout>

OnboardingProjectPicker::OnboardingProjectPicker(std::function<void(const QUrl&)> addProject,
                                                 QWidget* parent)
    : QDialog(parent)
    , m_addProject(std::move(addProject)) {
    setWindowTitle(tr("Add Your First Project"));
    setWindowModality(Qt::WindowModal);
    // Asks for 400 × 350, passed through fittedSize with the parent.
    setFixedSize(windowplacement::fittedSize(QSize(400, 350), parent));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 12);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(makeLabel(tr("Add Your First Project"),
                                textFont(TextStyle::title2, QFont::Bold), NamedColor::primary,
                                this));
    titles->addWidget(makeLabel(tr("Choose a folder where you use Claude Code"),
                                textFont(TextStyle::subheadline), NamedColor::secondary, this));
    header->addLayout(titles);
    header->addStretch(1);
    m_cancel = new QPushButton(tr("Cancel"), this);
    // Keeps Cancel from acting as an auto-default button, so it does not take Return away from the
    // focused Choose Folder button.
    m_cancel->setAutoDefault(false);
    header->addWidget(m_cancel, 0, Qt::AlignTop);
    layout->addLayout(header);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(24 - 12); // the prominent button keeps 12 of shadow room
    body->addStretch(1);
    const QColor blue = resolveColor(NamedColor::blue, palette());
    QLinearGradient fill(0, 0, 100, 100);
    fill.setColorAt(0, withOpacity(blue, 0.2));
    fill.setColorAt(1, withOpacity(resolveColor(NamedColor::cyan, palette()), 0.1));
    SymbolTileLook look;
    look.symbol = QStringLiteral("folder.fill.badge.plus");
    look.symbolSize = 40;
    look.symbolBrush = QBrush(blue);
    look.fill = QBrush(fill);
    body->addWidget(new SymbolTile(QSize(100, 100), look, this), 0, Qt::AlignHCenter);

    m_choose = new CapsuleButton(tr("Choose Folder..."), QStringLiteral("folder"), this);
    m_choose->setLook(CapsuleButton::Look::prominent);
    m_choose->setFillColor(NamedColor::blue);
    m_choose->setFont(textFont(TextStyle::headline));
    m_choose->setPadding(24, 14);
    m_choose->setSpacing(8);
    m_choose->setSymbolSize(16);
    body->addWidget(m_choose, 0, Qt::AlignHCenter);

    auto* tip =
        makeLabel(tr("Tip: Choose any project folder.\nThe app will find CLAUDE.md files inside."),
                  textFont(TextStyle::caption), NamedColor::tertiary, this);
    tip->setAlignment(Qt::AlignCenter);
    body->addWidget(tip);
    body->addStretch(1);
    layout->addLayout(body, 1);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_choose, &CapsuleButton::clicked, this, &OnboardingProjectPicker::chooseFolder);
    // The sheet opens on what it is for: Return chooses a folder at once, and
    // the ring shows that it will.
    m_choose->setFocus(Qt::OtherFocusReason);
}

void OnboardingProjectPicker::chooseFolder() {
    // If the panel returns several folders, only the first is used.
    const QList<QUrl> folders = FolderPicker::choose(this, folderpanels::firstProject());
    if (folders.isEmpty())
        return;
    // An empty callback is skipped, but the dialog still accepts.
    if (m_addProject)
        m_addProject(folders.first());
    accept();
}
