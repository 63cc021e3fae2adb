/** @file GameFuzzTargets.cpp Profile, score table, XML data and particle file readers fed arbitrary bytes. */
#include "GameFuzzTargets.h"

#include "data/CFishParser.h"
#include "data/CLevelParser.h"
#include "data/CLevelsParser.h"
#include "data/CLocalMapsParser.h"
#include "data/CObstaclesParser.h"
#include "data/CTokensParser.h"
#include "data/CToolsParser.h"
#include "hge.h"
#include "hgeEmitter.h"
#include "hgeQuadSprite.h"
#include "manager/CGameManager.h"
#include "profiles/CProfileFile.h"
#include "profiles/CScoreTable.h"

#include <cstdlib>
#include <memory>
#include <vector>

using namespace TarnFramework;

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();  // the fuzzer reports it as a finding
}

}  // namespace

// The static is set up on the first call only, so every later call reuses one headless layer,
// which is not released during the run.
void FuzzStartGameLayer()
{
    static HGE* layer = [] {
        HGE* h = hgeCreate(HGE_VERSION);
        h->System_SetState(HGE_HEADLESS, true);
        h->System_Initiate();
        return h;
    }();
    (void)layer;
}

int FuzzProfile(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    CProfileFile::Decoded decoded = CProfileFile::Decode(bytes);
    // Input that Decode rejects is simply skipped; only a profile that decodes with a player goes
    // through the round trip.
    if (decoded.status == CProfileFile::Status::Ok && decoded.player) {
        // What loads must save to a file that loads again as the same profile. (Bytes after a
        // name's terminator are not kept, so the first save may differ from a crafted input.)
        std::vector<uint8_t> saved = CProfileFile::Encode(*decoded.player, decoded.current);
        CProfileFile::Decoded again = CProfileFile::Decode(saved);
        Check(again.status == CProfileFile::Status::Ok && again.player);
        Check(CProfileFile::Encode(*again.player, again.current) == saved);
    }
    return 0;
}

int FuzzScores(const uint8_t* data, size_t size)
{
    CScoreTable table;
    std::vector<uint8_t> bytes(data, data + size);
    // A table that decodes must encode to bytes that decode again and encode to the very same
    // bytes.
    if (table.Decode(bytes)) {
        std::vector<uint8_t> saved = table.Encode();
        CScoreTable again;
        Check(again.Decode(saved) && again.Encode() == saved);
    }
    return 0;
}

int FuzzGameXml(const uint8_t* data, size_t size)
{
    // An empty input has no first byte to choose a reader with.
    if (size == 0)
        return 0;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const size_t length = size - 1;
    // A fresh manager for each input, so nothing one parse loads is still there for the next.
    CGameManager manager;
    std::unique_ptr<XMLParser> parser;
    // The first byte modulo 7 chooses: 0 to 5 give the six global data readers, and 6 gives the
    // level reader with no owner; first byte 13 gives 6, the level reader.
    switch (data[0] % 7) {
    case 0: parser = std::make_unique<CLevelsParser>(manager); break;
    case 1: parser = std::make_unique<CLocalMapsParser>(manager); break;
    case 2: parser = std::make_unique<CTokensParser>(manager); break;
    case 3: parser = std::make_unique<CToolsParser>(manager); break;
    case 4: parser = std::make_unique<CObstaclesParser>(manager); break;
    case 5: parser = std::make_unique<CFishParser>(manager); break;
    default: parser = std::make_unique<CLevelParser>(nullptr); break;
    }
    // Nothing is checked after the parse; a crash or a sanitizer report is the finding.
    parser->ParseMemory(text, length, "fuzz.xml");
    return 0;
}

int FuzzParticleFile(const uint8_t* data, size_t size)
{
    // The emitter goes through the system layer, which must already be running.
    FuzzStartGameLayer();
    hgeEmitterInfo info;
    if (!info.Parse(data, size))
        return 0;
    // One 8x8 sprite with no texture serves every input.
    static hgeQuadSprite sprite(0, 0, 0, 8, 8);
    info.sprite = &sprite;
    hgeEmitter emitter(info);
    emitter.FireAt(400, 300);
    // Five 0.03 s steps, moving 7 px right each time, exercise spawning, moving and drawing.
    for (int i = 0; i < 5; ++i) {
        emitter.Update(0.03f);
        emitter.MoveTo(400.0f + i * 7, 300.0f);
        emitter.Render();
    }
    // However the file sets the emission, the live count must stay within the emitter's cap.
    Check(emitter.GetParticlesAlive() <= hgeEmitter::kMaxParticles);
    return 0;
}
