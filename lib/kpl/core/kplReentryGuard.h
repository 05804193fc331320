#pragma once
// A flag raised for the length of a scope: set on construction, put back to what it was on
// destruction (also when the scope is left by a return or an exception). Handlers that the
// guarded block triggers itself read the flag to stay quiet.

namespace kpl {

class TReentryGuard
{
public:
    explicit TReentryGuard(bool& flag) : FFlag(flag), FWas(flag) { FFlag = true; }
    ~TReentryGuard() { FFlag = FWas; }
    TReentryGuard(const TReentryGuard&) = delete;
    TReentryGuard& operator=(const TReentryGuard&) = delete;

private:
    bool& FFlag;
    bool FWas;
};

} // namespace kpl
