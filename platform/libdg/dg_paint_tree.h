#pragma once
// The framework's paint of an object's children.

#include "platform/libdg/dg_geometry.h"

class DGObject;
class DGPaintConfig;

// Paints the visible children of object that meet dirtyRect (object's
// space), each in its own space and clipped to its frame.
void dgPaintChildren(DGObject* object, DGPaintConfig* config, const DGRect& dirtyRect);
