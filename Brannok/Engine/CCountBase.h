/** @file CCountBase.h Root of every entity, counting the live objects for the shut-down leak check. */
#pragma once

namespace Brannok {

class CCountBase {
public:
    CCountBase();
    virtual ~CCountBase();
    CCountBase(const CCountBase&) = delete;
    CCountBase& operator=(const CCountBase&) = delete;

    static int GetLiveCount();

protected:
    // For the few process-wide objects that live past the shut-down report by design.
    struct Uncounted {};
    explicit CCountBase(Uncounted) : counted(false) {}

private:
    static int liveCount;
    bool counted = true;
};

}  // namespace Brannok
