// A static file server for the Chromium comparison: serves one folder on 127.0.0.1 with the
// types Ruffle needs. Usage: node serve.js FOLDER PORT_FILE (writes the port it got).
const http = require("http");
const fs = require("fs");
const path = require("path");

const root = fs.realpathSync(process.argv[2]);
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".swf": "application/x-shockwave-flash", ".json": "application/json" };

const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  // Only paths inside the folder (its links, such as the one to Ruffle, are followed).
  const file = path.resolve(root, "." + path.posix.normalize(name));
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
server.listen(0, "127.0.0.1", () => fs.writeFileSync(process.argv[3], String(server.address().port)));
