// Puts a cookie into a data manager's cookie store and waits until it is there: website data a
// test can make without loading pages.
#pragma once

#include <webkit2/webkit2.h>

void AddCookie(WebKitWebsiteDataManager* manager, const char* domain, const char* name);
