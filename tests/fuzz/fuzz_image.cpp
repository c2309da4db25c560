// Fuzzes picture loading: any bytes saved as a .jpg file and loaded as the game
// loads its pictures, then copied, resized and drawn on an offscreen canvas. A
// picture either loads with a sane size or stays empty, and stays usable either way.
#include <cstdint>
#include <string>

#include "fuzzSupport.h"
#include "ofKitTesting.h"
#include "ofImage.h"
#include "ofLog.h"

namespace {

void checkEmpty(const ofImage& picture)
{
    FUZZ_CHECK(!picture.isAllocated());
    FUZZ_CHECK(picture.getWidth() == 0 && picture.getHeight() == 0);
    FUZZ_CHECK(picture.getColor(0, 0) == 0);
}

// The sizes come from the input's length, so the picture's own bytes stay whole.
void resizeAndDraw(ofImage& picture, size_t inputSize, ofCanvas& canvas)
{
    const int w = static_cast<int>(inputSize % 301) - 1;       // -1 to 299: degenerate sizes too
    const int h = static_cast<int>(inputSize / 7 % 257) - 1;
    const int oldW = picture.getWidth(), oldH = picture.getHeight();
    picture.resize(w, h);
    const bool resized = w > 0 && h > 0;
    FUZZ_CHECK(picture.getWidth() == (resized ? w : oldW));
    FUZZ_CHECK(picture.getHeight() == (resized ? h : oldH));
    canvas.beginFrame();
    picture.draw(-3.5f, 2.f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ofKeepKitOnOneThread();
    ofSetLogSink([](ofLogLevel, const std::string&) {});   // one line per failed load is expected
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Every input is a file the kit has never seen: its store would otherwise give back
    // the picture decoded from the previous input when the file's stamp and bytes look
    // alike, and whether they do hangs on the clock, so two runs would cover different code.
    ofKit().pictures = ofImageStore{};
    const auto path = fuzz_support::scratchDir() / "picture.jpg";
    fuzz_support::writeFile(path, reinterpret_cast<const char*>(data), size);
    static ofCanvas canvas(64, 48);
    ofImage picture;
    const bool loaded = picture.load(path.string());
    FUZZ_CHECK(loaded == picture.isAllocated());
    if (!loaded) {
        checkEmpty(picture);
        picture.draw(0, 0);
        return 0;
    }
    FUZZ_CHECK(picture.getWidth() > 0 && picture.getWidth() <= 16384);
    FUZZ_CHECK(picture.getHeight() > 0 && picture.getHeight() <= 16384);
    canvas.beginFrame();
    picture.draw(0, 0);
    ofImage copy = picture;
    FUZZ_CHECK(copy.getWidth() == picture.getWidth() && copy.getColor(0, 0) == picture.getColor(0, 0));
    resizeAndDraw(copy, size, canvas);
    picture.draw(10, 10);   // the original keeps its texture and size
    return 0;
}
