#include "browser/webkit/hidden_page_timers.h"

#include <cstring>

namespace browser {

bool KeepTimersWhileHidden(WebKitSettings* settings, bool keep) {
#if WEBKIT_CHECK_VERSION(2, 42, 0)
  // The engine's features are listed at run time; the one that slows a hidden page's timers
  // is looked up by its identifier.
  WebKitFeatureList* features = webkit_settings_get_all_features();
  bool found = false;
  for (gsize i = 0; i < webkit_feature_list_get_length(features) && !found; ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    if (std::strcmp(webkit_feature_get_identifier(feature), "HiddenPageDOMTimerThrottling") != 0) {
      continue;
    }
    webkit_settings_set_feature_enabled(settings, feature,
                                        keep ? FALSE : webkit_feature_get_default_value(feature));
    found = true;
  }
  webkit_feature_list_unref(features);
  return found;
#else
  (void)settings;
  (void)keep;
  return false;
#endif
}

}  // namespace browser
