#pragma once

#include "model/file_kind.h"

#include <QList>

// One block of the inspector pane, below the title. Which blocks a file gets is
// decided by its kind alone (inspectorBlocks); the pane turns each block into a
// widget.
struct InspectorBlock {
    enum class Kind {
        fileInfo,
        memory,
        validation,
        settings,
        slashCommand,
        skill,
        agent,
        frontmatter, // only when the text has a frontmatter block with a key
        structure,
        jsonStructure,
        codex,
        gemini,
        cursor,
        copilot,
        windsurf,
        aider,
    };

    Kind kind = Kind::fileInfo;
    // Character limits handed to the Windsurf content; 0 for every other block.
    int perRuleLimit = 0;
    int totalLimit = 0;

    bool operator==(const InspectorBlock&) const = default;
};

inline constexpr int windsurfPerRuleLimit = 6000;
inline constexpr int windsurfTotalLimit = 12000;

// The pane's blocks for a file of `kind`, top to bottom: "File Info" first, then
// the kind's own content (none for folders, YAML and other files).
QList<InspectorBlock> inspectorBlocks(FileKind kind);
