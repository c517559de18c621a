/*
 * Listens to the log and turns each exception into a report for the window, analytics and the
 * clipboard.
 */
#include "shell/error_handler.h"

namespace kt {

ErrorHandler::ErrorHandler(Services& services, UiObject& window, UiObject& text, bool active)
    : isActive(active), errorWindow(&window), errorText(&text), services_(services) {
  errorWindow->Hide();
  // The flag is read only here, so changing isActive later neither starts nor stops the reports.
  if (isActive && services_.log)
    logSubscription_ =
        services_.log->onMessage.Subscribe([this](const std::string& m, const std::string& t,
                                                  LogType type) { OnLogMessage(m, t, type); });
}

ErrorHandler::~ErrorHandler() {}

void ErrorHandler::OnLogMessage(const std::string& message, const std::string& trace,
                                LogType type) {
  if (type != LogType::EXCEPTION) return;
  // Stored before the copy below, since CopyToClipboard takes its text from here and can be called
  // again later.
  lastReport_ = message + "\n" + trace;
  errorWindow->Show();
  errorText->GetText().text = lastReport_;
  if (services_.analytics)
    services_.analytics->Event(
        "exception", {{"type", message}, {"stack", trace.substr(0, kReportedTraceLength)}});
  CopyToClipboard();
}

void ErrorHandler::CloseError() { errorWindow->Hide(); }

void ErrorHandler::CopyToClipboard() {
  if (services_.clipboard) services_.clipboard->SetText(lastReport_);
}

}  // namespace kt
