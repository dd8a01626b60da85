// Writes the list of functions that the engine's main module must export for
// its side modules: every function a primitive library imports and does not
// define itself (the C and C++ runtime it calls). A main module exports only
// what it is told to, so without the list a library would fail to load.
//
//   node side_module_exports.mjs <exports.json> <library>...
import { readFileSync, writeFileSync } from "node:fs";

const [exportsFile, ...libraries] = process.argv.slice(2);
const needed = new Set(["_main"]);
for (const path of libraries) {
    const module = new WebAssembly.Module(readFileSync(path));
    const own = new Set(WebAssembly.Module.exports(module).map((e) => e.name));
    for (const entry of WebAssembly.Module.imports(module)) {
        // Functions called, and the addresses of functions and data taken
        // (the GOT entries: type information of exceptions, for one).
        const wanted =
            (entry.module === "env" && entry.kind === "function") ||
            entry.module === "GOT.mem" ||
            entry.module === "GOT.func";
        if (!wanted || own.has(entry.name)) continue;
        needed.add("_" + entry.name);
    }
}

const text = JSON.stringify([...needed].sort()) + "\n";
let old = "";
try {
    old = readFileSync(exportsFile, "utf8");
} catch {}
// Rewritten only when it changes, so the engine is not linked again for nothing.
if (old !== text) writeFileSync(exportsFile, text);
