/* Preloaded into TiMidity++: its delay and insertion effects are switched
 * by two global variables that only its Windows interface sets. Both are
 * exported data symbols of the program, so a constructor can set them
 * before its main runs. */
extern int opt_delay_control;
extern int opt_insertion_effect;

__attribute__((constructor)) static void SwitchEffectsOn(void) {
    opt_delay_control = 1;
    opt_insertion_effect = 1;
}
