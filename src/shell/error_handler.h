#pragma once
// Shows every exception the log reports on screen, sends it to analytics and copies it to the
// clipboard, so a player can paste it into a bug report.
#include "platform/event.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace kt {

class ErrorHandler {
 public:
  static constexpr size_t kReportedTraceLength = 90;

  ErrorHandler(Services& services, UiObject& errorWindow, UiObject& errorText, bool isActive);
  ~ErrorHandler();
  ErrorHandler(const ErrorHandler&) = delete;
  ErrorHandler& operator=(const ErrorHandler&) = delete;

  void CloseError();
  void CopyToClipboard();

  bool isActive;
  UiObject* errorWindow;
  UiObject* errorText;

 private:
  void OnLogMessage(const std::string& message, const std::string& trace, LogType type);

  Services& services_;
  std::string lastReport_;
  Subscription logSubscription_;
};

}  // namespace kt
