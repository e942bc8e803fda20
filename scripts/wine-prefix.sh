# Sourced by the Windows scripts: a fresh 32-bit Wine prefix for this run,
# removed when the script exits.
WINEPREFIX=$(mktemp -d /tmp/zpxg-wine.XXXXXX)
export WINEPREFIX WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
zpxg_wine_cleanup() {
    wineserver -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
}
trap zpxg_wine_cleanup EXIT

# Wine's own services inherit the first caller's output: keep them off ours.
wineboot -i >/dev/null 2>&1 </dev/null
# No window manager: without this every destroyed window waits 2 s.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
# The dialogs' font, by both of its names, drawn with a font that has Latin glyphs.
for face in "MS PGothic" "ＭＳ Ｐゴシック"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d IPAPGothic /f >/dev/null 2>&1 </dev/null
done
wineserver -w
