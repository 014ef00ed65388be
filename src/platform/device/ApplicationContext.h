// The app's context on the phone's UI side: what a toast is shown through.
#pragma once

#include <string>

namespace lexora {

enum class ToastLength { Short, Long };

class ApplicationContext {
  public:
    virtual ~ApplicationContext() = default;
    // Called on the UI thread only.
    virtual void ShowToast(const std::string& text, ToastLength length) = 0;
};

}  // namespace lexora
