#pragma once

#include "snippets/claude_template_section.h"

#include <QList>
#include <QString>

// The text of a new CLAUDE.md built from catalogue sections, in the given order.
QString buildMemoryFileContent(const QList<ClaudeTemplateSection>& sections);
