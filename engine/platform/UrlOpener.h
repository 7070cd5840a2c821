// Opening a web address in the user's browser; only http and https addresses are let through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Opens `url` in the browser when it is a web address (IsWebAddress); anything else is
    // refused with an error on the log. Returns whether the address was handed over.
    bool OpenURL(std::string_view url);

    // An "http://" or "https://" address (scheme in any case) with a host, at most 2048 bytes of
    // printable ASCII: no spaces, control characters or other schemes (file:, javascript:, ...).
    static bool IsWebAddress(std::string_view url);

    // Whether this run has a browser to hand addresses to. Without one (a headless run) a refused
    // address is expected and nobody needs telling; with one, a failure is worth reporting.
    virtual bool HasBrowser() const { return true; }

protected:
    // Hands a checked web address to the system; returns whether it could.
    virtual bool OpenWebAddress(const std::string& url) = 0;
};

// Used until a backend supplies a browser, and in headless runs: every address is declined
// with a note on the log (not an error: there is no browser to fail).
class NoUrlOpener : public IUrlOpener {
public:
    bool HasBrowser() const override { return false; }

protected:
    bool OpenWebAddress(const std::string& url) override;
};

// Test double: records the web addresses that got through, answering `result`.
class RecordingUrlOpener : public IUrlOpener {
public:
    bool result = true;
    // The addresses handed over, in order.
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool OpenWebAddress(const std::string& url) override {
        opened_.push_back(url);
        return result;
    }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
