// The face checks: a file FreeType reads, scalable, with a box within reason, settable
// at the size asked for.
#include "text/ofFontFace.h"

#include <cmath>
#include <optional>
#include <utility>

#include "base/ofContentBudget.h"

std::shared_ptr<const std::string> ofReadFontFile(const std::string& path)
{
    std::optional<ofContentFile> file = ofReadContentFile(path, kFontFileCap, "ofTrueTypeFont");
    if (!file)
        return nullptr;
    auto held = std::make_shared<ofContentFile>(std::move(*file));
    return std::shared_ptr<const std::string>(held, &held->bytes);
}

namespace {

bool boxIsWithinReason(FT_Face face)
{
    const FT_BBox& box = face->bbox;
    const double limit = kMaxBoxInEms * face->units_per_EM;
    for (FT_Pos side : {box.xMin, box.xMax, box.yMin, box.yMax})
        if (std::abs(static_cast<double>(side)) > limit)
            return false;
    return true;
}

}  // namespace

std::string ofOpenFace(FT_Library library, const std::string& bytes, FT_F26Dot6 size, int dpi, ofFaceHandle& face)
{
    FT_Face opened = nullptr;
    auto data = reinterpret_cast<const FT_Byte*>(bytes.data());
    if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(bytes.size()), 0, &opened) != 0)
        return "not a font file FreeType can read";
    face.reset(opened);
    if (!FT_IS_SCALABLE(opened) || opened->units_per_EM == 0)
        return "not a scalable font";
    if (!boxIsWithinReason(opened))
        return "its glyphs reach beyond " + std::to_string(static_cast<int>(kMaxBoxInEms)) + " ems (units per em " +
               std::to_string(opened->units_per_EM) + "): not loaded";
    if (size <= 0 || FT_Set_Char_Size(opened, 0, size, dpi, dpi) != 0)
        return "cannot be set at size " + std::to_string(size / 64.0);
    return {};
}

float ofLineHeightOf(FT_Face face, int size, int dpi)
{
    double height = static_cast<double>(face->height) * size * dpi;
    return static_cast<float>(height / (72.0 * face->units_per_EM));
}
