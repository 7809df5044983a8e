# Every fuzz target: its name, its source, and the folders of fuzz/corpus/ that seed it.
# The includer defines sr_fuzz_target (a libFuzzer program, or a corpus replay test).
sr_fuzz_target(save_store SaveStoreFuzz.cpp save_store)
sr_fuzz_target(input_script InputScriptFuzz.cpp input_script)
sr_fuzz_target(scene SceneFuzz.cpp scene)
sr_fuzz_target(template TemplateFuzz.cpp template level)
sr_fuzz_target(mesh MeshFuzz.cpp mesh)
sr_fuzz_target(animation_clip AnimationClipFuzz.cpp animation_clip)
sr_fuzz_target(animator_controller AnimatorControllerFuzz.cpp animator_controller)
sr_fuzz_target(ad_settings AdSettingsFuzz.cpp ad_settings)
sr_fuzz_target(project ProjectFuzz.cpp project)
