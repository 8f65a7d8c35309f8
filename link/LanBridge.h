#pragma once
// The LAN bridge's control connection, used by LAN models in place of DTR.

namespace zq2 {

class LanBridge {
public:
    virtual ~LanBridge() = default;
    virtual bool connected() const = 0;
    // Asks for the address and connects; false when the user cancelled or it failed.
    virtual bool connect() = 0;
    virtual void disconnect() = 0;
    virtual void setPin(bool on) = 0;
    virtual void closeWaitingNotice() = 0;
};

}  // namespace zq2
