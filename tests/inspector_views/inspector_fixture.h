#pragma once

#include "inspector/views/inspector_content.h"
#include "inspector/views/inspector_view.h"
#include "model/editor_state.h"
#include "model/file_item.h"
#include "support/test_support.h"
#include "ui/inspector_card.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

#include <memory>

// A window's state with HOME and the settings redirected, and an inspector pane
// on it, shown at its widest.
class InspectorFixture {
public:
    InspectorFixture() {
        testsupport::clearSettings();
        state = std::make_unique<EditorState>();
        view = std::make_unique<InspectorView>(state.get());
        view->resize(300, 900);
        view->show();
        settle();
    }

    QString pathOf(const QString& relativePath) const {
        return QDir(home.path()).filePath(QStringLiteral("project/") + relativePath);
    }

    // Writes `content` at `relativePath` under the project folder and opens it.
    FileItem open(const QString& relativePath, const QByteArray& content) {
        const QString path = testsupport::writeFile(pathOf(relativePath), content);
        const FileItem item = FileItem::make(path);
        state->openFile(item);
        settle();
        return item;
    }

    void type(const QString& text) {
        state->updateContent(text);
        settle();
    }

    static void settle() { QApplication::processEvents(); }

    // The titles of the pane's cards, top to bottom.
    QStringList cardTitles() const {
        QStringList titles;
        for (const InspectorCard* card : view->findChildren<InspectorCard*>()) {
            if (card->isVisibleTo(view.get()))
                titles.append(card->title());
        }
        return titles;
    }

    // Every text the pane shows in a label, tooltip or accessible name.
    QStringList shownTexts() const;

    testsupport::TempHome home;
    std::unique_ptr<EditorState> state;
    std::unique_ptr<InspectorView> view;
};
