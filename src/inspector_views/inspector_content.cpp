/*
 * Defines InspectorContent's virtual destructor out of line.
 */
#include "inspector_views/inspector_content.h"

InspectorContent::~InspectorContent() = default;
