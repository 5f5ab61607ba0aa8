/*
 * Defines the defaulted destructor that InspectorContent declares.
 */
#include "inspector/views/inspector_content.h"

InspectorContent::~InspectorContent() = default;
