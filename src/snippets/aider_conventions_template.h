#pragma once

#include "snippets/section_record.h"

#include <QList>

// A whole CONVENTIONS.md, for the creation wizard.
struct AiderConventionsTemplate : SectionRecord<AiderConventionsTemplate> {
    // The catalogue in its fixed order, recommended rows first; built once and shared.
    static const QList<AiderConventionsTemplate>& all();
};
