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

private:
    static int liveCount;
};

}  // namespace Brannok
