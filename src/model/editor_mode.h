/*
 * Names the two editor modes, raw and form, in a fixed list order with the labels "Raw" and
 * "Form".
 */
#pragma once

#include <QList>
#include <QString>

enum class EditorMode { raw, form };

inline const QList<EditorMode>& allEditorModes() {
    static const QList<EditorMode> modes{EditorMode::raw, EditorMode::form};
    return modes;
}

inline QString editorModeName(EditorMode mode) {
    return mode == EditorMode::raw ? QStringLiteral("Raw") : QStringLiteral("Form");
}
