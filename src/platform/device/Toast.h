// A short message at the bottom of the screen. Made and shown on the UI thread.
#pragma once

#include <string>
#include <utility>

#include "platform/device/ApplicationContext.h"

namespace lexora {

class Toast {
  public:
    static constexpr ToastLength LENGTH_SHORT = ToastLength::Short;
    static constexpr ToastLength LENGTH_LONG = ToastLength::Long;

    static Toast makeText(ApplicationContext& context, std::string text, ToastLength length) {
        return Toast(context, std::move(text), length);
    }
    void show() const { context->ShowToast(text, length); }

  private:
    Toast(ApplicationContext& context, std::string text, ToastLength length)
        : context(&context), text(std::move(text)), length(length) {}
    ApplicationContext* context;  // non-owning: the app's context outlives every toast
    std::string text;
    ToastLength length;
};

}  // namespace lexora
