// The picture cache under the name the tray's peer still uses.
#pragma once

#include "framework/gtk/picture_cache.h"

namespace fw::gtk {

using PixbufCache = PictureCache;

}  // namespace fw::gtk
