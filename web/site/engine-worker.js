// The engine's Web Worker: loads the WebAssembly module and runs its command
// loop, which reads the page's lines from the shared ring (the first and only
// message) and posts every line it writes back to the page.
self.onmessage = (event) => {
    self.onmessage = null;
    const ring = event.data.ring;
    importScripts("engine/tarnwick.js");
    createTarnwick({
        tarnwickInput: ring,
        tarnwickOutput: (text) => postMessage({ type: "output", text }),
        print: (text) => postMessage({ type: "output", text }),
        printErr: (text) => postMessage({ type: "log", text }),
        onExit: (code) => postMessage({ type: "exit", code }),
        onAbort: (what) => postMessage({ type: "abort", what: String(what) }),
        locateFile: (file) => "engine/" + file,
    }).catch((error) => postMessage({ type: "abort", what: String(error) }));
};
