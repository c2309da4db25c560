// The FreeType library with the modules the kit's fonts need (see ofFreeTypeModules.h).
#include "text/ofFreeTypeModules.h"

#ifdef OF_FREETYPE_TRUETYPE_ONLY
#include FT_MODULE_H

#include <initializer_list>

// FreeType's module classes: a driver's and a renderer's start with the module class, so
// each is handed over as one, as FreeType's own default list does.
extern "C" {
extern const FT_Module_Class tt_driver_class;
extern const FT_Module_Class sfnt_module_class;
extern const FT_Module_Class ft_smooth_renderer_class;
extern const FT_Module_Class ft_raster1_renderer_class;
// FreeType's own allocator, the one FT_Init_FreeType uses and FT_Done_FreeType frees.
FT_Memory FT_New_Memory(void);
void FT_Done_Memory(FT_Memory memory);
}

FT_Error ofOpenFreeType(FT_Library* library)
{
    *library = nullptr;
    FT_Memory memory = FT_New_Memory();
    if (!memory)
        return FT_Err_Out_Of_Memory;
    FT_Error error = FT_New_Library(memory, library);
    if (error) {
        FT_Done_Memory(memory);
        return error;
    }
    for (const FT_Module_Class* module :
         {&sfnt_module_class, &tt_driver_class, &ft_smooth_renderer_class, &ft_raster1_renderer_class}) {
        error = FT_Add_Module(*library, module);
        if (error) {
            FT_Done_FreeType(*library);
            *library = nullptr;
            return error;
        }
    }
    FT_Set_Default_Properties(*library);
    return FT_Err_Ok;
}
#else
FT_Error ofOpenFreeType(FT_Library* library)
{
    return FT_Init_FreeType(library);
}
#endif
