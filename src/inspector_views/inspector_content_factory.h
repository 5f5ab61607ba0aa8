#pragma once

#include "inspector/inspector_block.h"

class InspectorContent;
class QWidget;

// The widget of one block of the pane, or null for a block that has no widget
// yet (the pane then shows nothing for it).
//
// This is the one place to plug in a kind's inspector: write an
// InspectorContent subclass in src/inspector_views/ and add its case to the
// switch in inspector_content_factory.cpp. Which kinds get which block is
// decided by inspectorBlocks (src/inspector/inspector_block.cpp); the Windsurf
// block carries its limits in `block`.
InspectorContent* makeInspectorContent(const InspectorBlock& block, QWidget* parent);
