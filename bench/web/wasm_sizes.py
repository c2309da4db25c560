#!/usr/bin/env python3
"""What each library costs in a .wasm linked with --profiling-funcs (function names kept).

Every function body in the code section is put in the group its name belongs to, and
each group's bodies are compressed together with gzip -9: a library's code compresses
a little better alone than amid the rest, so the shares are estimates, and the total of
the groups is within a few per cent of the whole file compressed.
   wasm_sizes.py FILE.wasm [--list GROUP]"""
import re
import sys
import zlib

# A function's library by its name, first match wins: C++ functions by namespace, C
# functions by the prefixes their library gives them (its static functions included).
# What matches nothing is counted apart, as unattributed.
CPP_RUNTIME = r"^((void|bool|int|unsigned|char|auto|long|double|float) )?(std::|operator (new|delete)|__cxa|__cxx)"
GROUPS = [
    ("SDL_mixer", r"^(Mix_|_Mix|mix_|music_|Music|drmp3|DRMP3|MP3_|WAV_|Wave|parse_id3|parse_ape|parse_lyrics|probe_|voc_|"
                  r"id3v1|meta_tags|write_id3|ParseID3|is_musicmatch|add_chunk_decoder|ReadNumber|LoadWAV|LoadVOC|LoadAIFF|"
                  r"ConvertAudio|ParseFMT|ParseDATA|ParseLIST|ParseSMPL|fetch_|Fetch|IMA_|MS_ADPCM|PCM_|_Eff_|effect|"
                  r"detect_music_type|open_music|channel_done|samplesize|mp3_|MP3|is_music|has_music|WAVE|ReadChunk|"
                  r"RIFF|AIFF|get_tag|handle_)"),
    ("SDL_image", r"^(IMG_|stbi|nsvg|XPM|xpm|XCF|LBM|PCX|QOI|qoi|TGA|GIF|LWZ|GetCode|DoExtension|ReadColorMap|ReadImage|"
                  r"GetDataBlock|DecodeLZW|mz_|tdefl|tinfl|load_xv|get_line|get_header|color_to_argb|hash_|get_next_line|"
                  r"decode_|LoadBMP|LoadICO|LoadCUR|LoadPNM|ReadPNM|LoadTGA|svg|SVG)"),
    ("FreeType", r"^(FT_|ft_|_ft_|Ft_|TT_|tt_|T1_|t1_|sfnt|SFNT|ps_|PS_|gray_|af_|raccess|open_face|destroy_face|"
                 r"inflate|adler32|crc32|huft|zcalloc|zcfree|Ins_|Round_|Current_Ppem|compare_ppem|compare_offsets|"
                 r"Direct_Move|Move_|Project|Dual_Project|Read_CVT|Write_CVT|Compute_|Vertical_|Horizontal_|Draw_Sweep|"
                 r"Convert_Glyph|Decompose_Curve|Line_|Bezier_|Conic_To|Cubic_To|Insert_Y_Turn|New_Profile|End_Profile|"
                 r"Finalize_Profile|Split_|Render_|Set_High|Init_Context|Normalize|Update_Max|GetShortIns|_iup|iup_|"
                 r"Free_Project|Modify_CVT|Mul_|Sort|TT|cmap|tt)"),
    ("SDL2", r"^(SDL_|_SDL|sdl_|Emscripten_|EMSCRIPTEN|GLES2_|GL_|SW_|OFFSCREEN|DUMMY|DISKAUDIO|dollar|Blit|RLE|UnRLE|"
             r"RemovePending|GuessControllerType|PrepQueueCmd|QueueCmd|FlushRenderCommands|HandleAudioProcess|"
             r"HandleCaptureProcess|close_audio_device|add_audio_device|UpdateEventsForDeviceRemoval|copy_|uncopy_|"
             r"legacy_map|cmpmodes|trianglepoint|getpix_|Map1to|BlitNto|ResetOutput|UpdateLogicalSize|"
             r"GetClosestPoint|ComputeOutCode|IsSupportedBlendMode|SW_|Joystick|GameController|HIDAPI|VIRTUAL_|"
             r"SDL|Audio|Convert|Resample|Downsample|Upsample|PixelFormat|Surface|Render|Texture|Window|Event|"
             r"Keyboard|Mouse|Touch|Hint|Log|Clipboard|Video|stdio_|mem_|no_|getint|R$|swapc|combine_to_from|"
             r"put_16|store_int|real_|resample_|blit)"),
    ("libc and libc++", r"^(__|_emscripten|emscripten_|iconv|egl|gl[A-Z]|claim_more_memory|attempt_allocate|"
                        r"emmalloc|malloc|free|calloc|realloc|aligned_alloc|posix_memalign|mem|str|wcs|wmem|"
                        r"s?n?printf|v[sf]?n?printf|fmt_|pop_arg|out|pad|printf_core|scanf|vfscanf|scanexp|decfloat|"
                        r"hexfloat|qsort|sift|trinkle|shl|shr|pntz|cycle|f[a-z]+$|sqrt|sin|cos|tan|exp|log|pow|atan|"
                        r"acos|asin|floor|ceil|round|ldexp|frexp|scalbn|copysign|fmod|modf|hypot|cbrt|lround|lrint|"
                        r"rint|trunc|abs|labs|div|ldiv|rand|srand|time|clock|gettimeofday|nanosleep|usleep|sleep|"
                        r"is[a-z]+$|to[a-z]+$|ato[if]|getenv|setlocale|localeconv|setThrew|saveSetjmp|testSetjmp|"
                        r"dynCall|stack|legalstub|invoke_|mbr?towc|wcr?tomb|btowc|wctob|mbsrtowcs|wcsrtombs|"
                        r"sn_write|wrap_write|string_read|do_read|dummy|close|open|read|write|lseek|a_ctz|"
                        r"__lctrans|main$|debug_print|uni_to_jis|getint|dlmalloc|sbrk|fflush|fputs|puts|"
                        r"get_current_dir|getcwd|stat|fstat|lstat|access)"),
]
KIT_AND_GAME = "game and kit"
UNATTRIBUTED = "unattributed"


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def sections(data):
    at = 8
    while at < len(data):
        kind = data[at]
        size, at = leb(data, at + 1)
        yield kind, data[at:at + size]
        at += size


def imported_functions(payload):
    count, at = leb(payload, 0)
    functions = 0
    for _ in range(count):
        for _ in range(2):   # module and field names
            length, at = leb(payload, at)
            at += length
        kind = payload[at]
        at += 1
        if kind == 0:
            _, at = leb(payload, at)
            functions += 1
        elif kind == 1:
            at += 1
            flags, at = leb(payload, at)
            _, at = leb(payload, at)
            if flags & 1:
                _, at = leb(payload, at)
        elif kind == 2:
            flags, at = leb(payload, at)
            _, at = leb(payload, at)
            if flags & 1:
                _, at = leb(payload, at)
        elif kind == 3:
            at += 2
    return functions


def bodies(payload):
    count, at = leb(payload, 0)
    for _ in range(count):
        size, at = leb(payload, at)
        yield payload[at:at + size]
        at += size


def function_names(payload):
    names = {}
    at = 0
    while at < len(payload):
        kind = payload[at]
        size, at = leb(payload, at + 1)
        end = at + size
        if kind == 1:
            count, at = leb(payload, at)
            for _ in range(count):
                index, at = leb(payload, at)
                length, at = leb(payload, at)
                names[index] = payload[at:at + length].decode("utf-8", "replace")
                at += length
        at = end
    return names


def group_of(name):
    name = name.replace("byn$mgfn-shared$", "")
    if name.startswith("stbi"):   # the kit's own copy in the browser, compiled as C++
        return "stb_image"
    if "::" in name or "(" in name:
        return "libc and libc++" if re.match(CPP_RUNTIME, name) else KIT_AND_GAME
    if name.startswith("of"):
        return KIT_AND_GAME
    for group, pattern in GROUPS:
        if re.match(pattern, name):
            return group
    return UNATTRIBUTED


def main():
    data = open(sys.argv[1], "rb").read()
    listing = sys.argv[3] if len(sys.argv) > 3 and sys.argv[2] == "--list" else None
    imports, code, names, segments = 0, b"", {}, b""
    for kind, payload in sections(data):
        if kind == 2:
            imports = imported_functions(payload)
        elif kind == 10:
            code = payload
        elif kind == 0 and payload[1:5] == b"name":
            names = function_names(payload[5:])
        elif kind == 11:
            segments = payload
    grouped = {}
    for index, body in enumerate(bodies(code)):
        name = names.get(imports + index, "?")
        group = group_of(name)
        grouped.setdefault(group, []).append((name, body))
        if listing == group:
            print(len(body), name)
    if listing:
        return
    print(f"{'group':<18}{'functions':>10}{'bytes':>10}{'gzip -9':>10}")
    for group, entries in sorted(grouped.items(), key=lambda item: -sum(len(b) for _, b in item[1])):
        raw = b"".join(body for _, body in entries)
        print(f"{group:<18}{len(entries):>10}{len(raw):>10}{len(zlib.compress(raw, 9)):>10}")
    print(f"{'data segments':<18}{'':>10}{len(segments):>10}{len(zlib.compress(segments, 9)):>10}")
    print(f"{'whole file':<18}{'':>10}{len(data):>10}{len(zlib.compress(data, 9)):>10}")


main()
