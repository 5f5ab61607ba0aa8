#include "app/panel_hooks.h"

namespace {

// The one place where the views of the other panels are plugged in. While a
// factory is empty the window shows no such panel, and "New File", "New .md
// file...", "New skill..." and the sidebar's "Create ..." entries stay disabled.
PanelFactories defaultFactories() {
    PanelFactories factories;
    return factories;
}

} // namespace

PanelFactories& panelFactories() {
    static PanelFactories factories = defaultFactories();
    return factories;
}
