#pragma once

#include "snippets/cli_protocols.h"
#include "snippets/section_record.h"

#include <QList>

// A whole .aider.conf.yml.
struct AiderConfigTemplate : SectionRecord<AiderConfigTemplate> {
    static constexpr CLIProtocol protocol = CLIProtocol::templateFile;

    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<AiderConfigTemplate>& all();
};
