# Sourced by the Windows scripts: a fresh 32-bit Wine prefix for this run,
# removed when the script exits. The prefix and everything else this run
# keeps in the temporary folder share one scratch folder: TMPDIR points into
# it from here on, so wineserver's socket folder (wine-XXXXXX, whose lock
# file outlives the server) and xvfb-run's authority file go with it.
zpxg_wine_scratch=$(mktemp -d "${TMPDIR:-/tmp}/zpxg-wine.XXXXXX")
zpxg_wine_cleanup() {
    # The server must be gone before its folder is removed under it.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    rm -rf "$zpxg_wine_scratch"
}
trap zpxg_wine_cleanup EXIT
mkdir "$zpxg_wine_scratch/prefix" "$zpxg_wine_scratch/tmp"
WINEPREFIX=$zpxg_wine_scratch/prefix
TMPDIR=$zpxg_wine_scratch/tmp
# No menu entries for the prefix's programs under $HOME.
export WINEPREFIX TMPDIR WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Wine's own services inherit the first caller's output: keep them off ours.
wineboot -i >/dev/null 2>&1 </dev/null
# No window manager: without this every destroyed window waits 2 s.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
# The dialogs' font, by both of its names, drawn with a font that has Latin glyphs.
for face in "MS PGothic" "ＭＳ Ｐゴシック"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f >/dev/null 2>&1 </dev/null
done
wineserver -w
