#pragma once

#include "snippets/cli_protocols.h"
#include "snippets/section_record.h"

#include <QList>

// A section of AGENTS.md: inserted by the snippets panel and assembled by the new-file wizard.
struct CodexTemplateSection : SectionRecord<CodexTemplateSection> {
    static constexpr CLIProtocol protocol = CLIProtocol::section;

    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<CodexTemplateSection>& all();
};
